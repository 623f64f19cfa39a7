#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "platform/math/Ray.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Layers.h"

namespace orrin::platform {

// Raycasts against the colliders of the current player: those enabled on active objects whose
// layer is in the mask. Distances are in metres from the ray's origin, and maxDistance is
// inclusive (a surface exactly maxDistance away is hit). A ray that starts inside a box or a
// sphere hits it at distance 0, at the origin, with the normal facing back along the ray.
//
// A ray whose origin or direction is not a number, whose direction is zero, or a maxDistance that
// is not a number, is refused with one error line and hits nothing. A negative maxDistance simply
// hits nothing.
class Physics {
public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    // Every layer but "Ignore Raycast".
    static constexpr uint32_t kDefaultRaycastLayers = ~Layers::Mask(Layers::kIgnoreRaycast);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest hit. On a miss, hit is reset to an empty hit (zero point, no collider).
    static bool Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastHit& hit);
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity,
                                             uint32_t layerMask = kDefaultRaycastLayers);
    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              uint32_t layerMask = kDefaultRaycastLayers);
};

}  // namespace orrin::platform
