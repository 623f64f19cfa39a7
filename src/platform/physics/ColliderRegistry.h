#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Ray.h"
#include "platform/math/Vec3.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/RaycastHit.h"

namespace orrin::platform {

class Collider;
class SceneObject;
class Transform;

// The live colliders of one player (reach it through Player::Statics), as a flat array so a
// raycast never walks the scene tree.
//
// Each entry keeps its collider's world-space shape with the world version of the collider's
// object it was built at. A cast rebuilds the shape (world matrix, its inverse, the derived
// extents) only when that version or the collider's own settings changed. The layer test comes
// before all of that, so colliders outside the mask cost one load.
class ColliderRegistry {
public:
    ColliderRegistry() = default;
    ColliderRegistry(const ColliderRegistry&) = delete;
    ColliderRegistry& operator=(const ColliderRegistry&) = delete;
    ~ColliderRegistry();

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void MarkShapeChanged(Collider& collider);
    int count() const { return static_cast<int>(entries_.size()); }

    // The nearest hit within [0, maxDistance] among the colliders whose object's layer is in
    // layerMask. ray.direction must be unit length. Equally near hits go to the collider that
    // comes first in the registry at the time of the cast.
    bool Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastHit& hit);
    // Every such hit, nearest first, appended to hits.
    void RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                    std::vector<RaycastHit>& hits);

private:
    struct Entry {
        const SceneObject* object = nullptr;
        Collider* collider = nullptr;
        bool stale = true;
        uint64_t version = 0;  // the object's world version the shape was built at
        ColliderShape shape;
    };

    const ColliderShape& CurrentShape(Entry& entry);
    static void Rebuild(Entry& entry);
    static RaycastHit MakeHit(const Entry& entry, const Ray& ray, const ShapeHit& shapeHit);

    std::vector<Entry> entries_;
};

}  // namespace orrin::platform
