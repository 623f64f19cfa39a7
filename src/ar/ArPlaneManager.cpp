#include "ar/ArPlaneManager.h"

#include <algorithm>

#include "ar/ArAnchor.h"
#include "ar/ArPlane.h"
#include "ar/ArPlaneVisuals.h"
#include "ar/ArSessionOrigin.h"
#include "ar/TrackableIds.h"
#include "platform/runtime/Player.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace orrin::ar {

namespace {

// Prefers an origin on the manager's own object over a search; with no origin at all, planes hang
// under the manager.
platform::Transform& TrackablesParent(const platform::Component& manager) {
    ArSessionOrigin* origin = manager.gameObject().GetComponent<ArSessionOrigin>();
    if (origin == nullptr) {
        origin = manager.player().FindObjectOfType<ArSessionOrigin>();
    }
    return origin != nullptr ? origin->trackablesParent() : manager.transform();
}

}  // namespace

std::vector<ArPlane*> ArPlaneManager::trackables() const {
    std::vector<ArPlane*> planes;
    planes.reserve(planes_.size());
    for (const Entry& entry : planes_) {
        if (ArPlane* plane = entry.plane.get()) {
            planes.push_back(plane);
        }
    }
    return planes;
}

size_t ArPlaneManager::trackableCount() const {
    // Counts live references, so the result matches trackables() even when planes_ still has
    // entries for destroyed planes.
    return static_cast<size_t>(std::count_if(planes_.begin(), planes_.end(),
                                             [](const Entry& entry) { return entry.plane; }));
}

ArPlane* ArPlaneManager::GetPlane(TrackableId id) const {
    const Entry* entry = Find(id);
    return entry != nullptr ? entry->plane.get() : nullptr;
}

const ArPlaneManager::Entry* ArPlaneManager::Find(TrackableId id) const {
    for (const Entry& entry : planes_) {
        if (entry.id == id) {
            return &entry;
        }
    }
    return nullptr;
}

bool ArPlaneManager::Knows(TrackableId id) const {
    // Ids reported while detection was off count as known; otherwise a later update or removal of
    // one would refuse the whole report.
    return Find(id) != nullptr || untracked_.count(id) != 0;
}

bool ArPlaneManager::Validate(std::span<const PlaneData> added, std::span<const PlaneData> updated,
                              std::span<const TrackableId> removed, std::string& error) const {
    for (size_t i = 0; i < added.size(); ++i) {
        const TrackableId id = added[i].id;
        if (id.IsNone()) {
            error = "planes changed: an added plane has no identifier";
            return false;
        }
        const bool repeated = std::any_of(added.begin(), added.begin() + static_cast<long>(i),
                                          [id](const PlaneData& other) { return other.id == id; });
        if (repeated || Knows(id)) {
            error =
                "planes changed: added plane " + TrackableIds::ToString(id) + " is already tracked";
            return false;
        }
    }
    for (const PlaneData& plane : updated) {
        if (!Knows(plane.id)) {
            error = "planes changed: updated plane " + TrackableIds::ToString(plane.id) +
                    " is not tracked";
            return false;
        }
    }
    for (size_t i = 0; i < removed.size(); ++i) {
        const TrackableId id = removed[i];
        if (!Knows(id)) {
            error =
                "planes changed: removed plane " + TrackableIds::ToString(id) + " is not tracked";
            return false;
        }
        // A removal named twice is as malformed a report as an addition named twice.
        const std::span<const TrackableId> earlier = removed.first(i);
        if (std::find(earlier.begin(), earlier.end(), id) != earlier.end()) {
            error =
                "planes changed: removed plane " + TrackableIds::ToString(id) + " is named twice";
            return false;
        }
    }
    return true;
}

bool ArPlaneManager::OnPlanesChanged(std::span<const PlaneData> added,
                                     std::span<const PlaneData> updated,
                                     std::span<const TrackableId> removed, std::string& error) {
    if (!Validate(added, updated, removed, error)) {
        return false;
    }
    const bool detecting = isActiveAndEnabled();
    PlanesChangedArgs args;
    for (const PlaneData& data : added) {
        if (detecting) {
            args.added.push_back(&CreatePlane(data));
        } else {
            untracked_.insert(data.id);
        }
    }
    for (const PlaneData& data : updated) {
        if (untracked_.count(data.id) != 0) {
            if (detecting) {
                untracked_.erase(data.id);
                args.added.push_back(&CreatePlane(data));
            }
            continue;
        }
        ArPlane* plane = GetPlane(data.id);
        if (plane != nullptr && detecting) {
            plane->Apply(data);
            args.updated.push_back(plane);
        }
    }
    for (const TrackableId& id : removed) {
        if (untracked_.erase(id) != 0) {
            continue;
        }
        auto found = std::find_if(planes_.begin(), planes_.end(),
                                  [id](const Entry& entry) { return entry.id == id; });
        if (found == planes_.end()) {
            continue;  // cannot happen once validated, but end() must never be erased
        }
        if (ArPlane* plane = found->plane.get()) {
            args.removed.push_back(plane);
        }
        planes_.erase(found);
    }

    for (ArPlane* plane : args.removed) {
        MoveAnchorsOff(*plane, args.removed);
    }
    if (!args.added.empty() || !args.updated.empty() || !args.removed.empty()) {
        planesChanged.Raise(args);
    }
    for (ArPlane* plane : args.removed) {
        DestroyPlane(*plane);
    }
    return true;
}

ArPlane& ArPlaneManager::CreatePlane(const PlaneData& data) {
    platform::SceneObject& object = gameObject().scene().CreateObject(
        "ARPlane " + TrackableIds::ToString(data.id), &TrackablesParent(*this));
    object.SetLayer(planeLayer);
    // Goes before Apply, which ends by refreshing these visuals on the same object.
    ArPlaneVisuals::AddTo(object);
    ArPlane& plane = object.AddComponent<ArPlane>();
    plane.Init(*this, data.id);
    plane.Apply(data);
    planes_.push_back({data.id, &plane});
    return plane;
}

void ArPlaneManager::MoveAnchorsOff(ArPlane& plane, std::span<ArPlane* const> removed) {
    ArPlane* successor = Successor(plane, removed);
    platform::Transform& origin = TrackablesParent(*this);
    // Copied first, because moving an anchor takes it out of this plane's children during the
    // walk. Children without an ArAnchor stay and go with the plane.
    const std::vector<platform::Transform*> children = plane.transform().children();
    for (platform::Transform* child : children) {
        if (ArAnchor* anchor = child->gameObject().GetComponent<ArAnchor>()) {
            if (successor != nullptr) {
                anchor->MoveToPlane(*successor);
            } else {
                anchor->DetachFromPlane(origin);
            }
        }
    }
}

ArPlane* ArPlaneManager::Successor(const ArPlane& plane, std::span<ArPlane* const> removed) const {
    TrackableId next = plane.subsumedById();
    // Each step goes through a different removed plane, so a loop in the reports ends here.
    for (size_t step = 0; step <= removed.size() && !next.IsNone(); ++step) {
        if (ArPlane* tracked = GetPlane(next)) {
            return tracked;
        }
        auto merged = std::find_if(removed.begin(), removed.end(), [next](const ArPlane* other) {
            return other->trackableId() == next;
        });
        // The merging plane is neither tracked nor part of this report, so the chain cannot be
        // followed and the anchors go to the origin.
        if (merged == removed.end()) {
            return nullptr;
        }
        next = (*merged)->subsumedById();
    }
    return nullptr;
}

void ArPlaneManager::DestroyPlane(ArPlane& plane) {
    if (!plane.IsDestroyed()) {  // else a listener got there first
        plane.gameObject().Destroy();
    }
}

}  // namespace orrin::ar
