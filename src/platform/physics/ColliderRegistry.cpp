/*
 * Keeps registered colliders in one flat array and answers raycasts by scanning it. Each collider
 * stores its own slot, so removing it or marking it changed needs no search, but slots and array
 * must always change together. A cast filters by layer, refreshes the shape if it is out of date,
 * then runs the ray test.
 */
#include "platform/physics/ColliderRegistry.h"

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace orrin::platform {

ColliderRegistry::~ColliderRegistry() {
    // Colliders may outlive the registry; with the pointer cleared, their destructor and OnDisable
    // no longer call into it.
    for (Entry& entry : entries_) {
        entry.collider->registry_ = nullptr;
        entry.collider->slot_ = -1;
    }
}

void ColliderRegistry::Add(Collider& collider) {
    // A second Add would leave two entries sharing one slot_, and Remove would drop only one of
    // them.
    if (collider.registry_ == this) {
        return;
    }
    Entry entry;
    entry.collider = &collider;
    entry.object = &collider.gameObject();
    entries_.push_back(std::move(entry));
    collider.registry_ = this;
    collider.slot_ = static_cast<int>(entries_.size()) - 1;
}

void ColliderRegistry::Remove(Collider& collider) {
    if (collider.registry_ != this) {
        return;
    }
    const auto slot = static_cast<size_t>(collider.slot_);
    // The last entry fills the gap, so removal takes constant time but changes the order: removing
    // slot 1 of 4 moves the entry from slot 3 to slot 1. The moved collider must learn its new
    // slot.
    if (slot + 1 != entries_.size()) {
        entries_[slot] = std::move(entries_.back());
        entries_[slot].collider->slot_ = static_cast<int>(slot);
    }
    entries_.pop_back();
    collider.registry_ = nullptr;
    collider.slot_ = -1;
}

void ColliderRegistry::MarkShapeChanged(Collider& collider) {
    if (collider.registry_ == this) {
        entries_[static_cast<size_t>(collider.slot_)].stale = true;
    }
}

void ColliderRegistry::Rebuild(Entry& entry) {
    const Transform& own = entry.object->transform();
    entry.version = own.worldVersion();
    // BuildShape leaves the kind untouched for a degenerate transform, so without this reset the
    // previous shape would still be hit.
    entry.shape = ColliderShape{};
    entry.collider->BuildShape(own.localToWorldMatrix(), own.lossyScale(), entry.shape);
    entry.stale = false;
}

const ColliderShape& ColliderRegistry::CurrentShape(Entry& entry) {
    if (entry.stale || entry.object->transform().worldVersion() != entry.version) {
        Rebuild(entry);
    }
    return entry.shape;
}

RaycastHit ColliderRegistry::MakeHit(const Entry& entry, const Ray& ray, const ShapeHit& shapeHit) {
    RaycastHit hit;
    hit.point = ray.GetPoint(shapeHit.distance);
    hit.normal = shapeHit.normal;
    hit.distance = shapeHit.distance;
    hit.collider = entry.collider;
    return hit;
}

bool ColliderRegistry::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask,
                               RaycastHit& hit) {
    const CastRay cast(ray);
    const Entry* nearest = nullptr;
    ShapeHit nearestHit;
    float reach = maxDistance;
    for (Entry& entry : entries_) {
        if ((layerMask & Layers::Mask(entry.object->layer())) == 0) {
            continue;
        }
        ShapeHit candidate;
        // Once something is hit, only strictly nearer shapes can replace it.
        if (IntersectShape(CurrentShape(entry), cast, reach, candidate) &&
            (nearest == nullptr || candidate.distance < nearestHit.distance)) {
            nearest = &entry;
            nearestHit = candidate;
            // Shrinking reach lets later tests reject farther shapes early. Reach is inclusive, so
            // a second shape at the same distance, say 5 after 5, still passes the test; the
            // strict comparison above keeps the first.
            reach = candidate.distance;
        }
    }
    if (nearest == nullptr) {
        return false;
    }
    hit = MakeHit(*nearest, ray, nearestHit);
    return true;
}

void ColliderRegistry::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                  std::vector<RaycastHit>& hits) {
    const CastRay cast(ray);
    const size_t first = hits.size();
    for (Entry& entry : entries_) {
        if ((layerMask & Layers::Mask(entry.object->layer())) == 0) {
            continue;
        }
        ShapeHit candidate;
        if (IntersectShape(CurrentShape(entry), cast, maxDistance, candidate)) {
            hits.push_back(MakeHit(entry, ray, candidate));
        }
    }
    // Sorts just the hits this call appended, leaving the caller's earlier ones in place. Being
    // stable, it keeps equal distances in registry order, matching the tie rule in Raycast.
    std::stable_sort(
        hits.begin() + static_cast<std::ptrdiff_t>(first), hits.end(),
        [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

}  // namespace orrin::platform
