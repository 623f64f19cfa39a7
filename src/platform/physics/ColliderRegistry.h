#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Quat.h"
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
// Each entry keeps its collider's world-space shape together with the local position, rotation
// and scale of every transform from the collider's object up to its root, as they were when the
// shape was built. A cast compares those first and rebuilds the shape (world matrix, its inverse,
// the derived extents) only when one of them, the chain of parents or the collider's own settings
// changed. The layer test comes before all of that, so colliders outside the mask cost one load.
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
    struct Link {
        const Transform* transform;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    // Most colliders sit two or three levels deep, so their links live in the entry itself,
    // next to the shape, and a cast reads them without another indirection.
    static constexpr int kInlineLinks = 3;
    struct Entry {
        const SceneObject* object = nullptr;
        Collider* collider = nullptr;
        bool stale = true;
        int linkCount = 0;
        ColliderShape shape;
        Link links[kInlineLinks];  // the object's transform first, towards its root
        std::vector<Link> deeper;  // links past the inline ones, for deep hierarchies
    };

    const ColliderShape& CurrentShape(Entry& entry);
    static bool SameLocalValues(const Transform& transform, const Link& link);
    static bool ChainUnchanged(const Entry& entry);
    static void Rebuild(Entry& entry);
    static RaycastHit MakeHit(const Entry& entry, const Ray& ray, const ShapeHit& shapeHit);

    std::vector<Entry> entries_;
};

}  // namespace orrin::platform
