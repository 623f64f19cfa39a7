#pragma once

#include <cstdint>
#include <vector>

#include "ar/ArTypes.h"
#include "platform/math/Pose.h"
#include "platform/math/Ray.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"

namespace orrin::ar {

class ArPlane;
class ArPlaneManager;

// What a raycast may hit; values combine as a mask.
enum class TrackableType : uint32_t {
    None = 0,
    PlaneWithinPolygon = 1u << 0,   // inside the plane's boundary polygon
    PlaneWithinBounds = 1u << 1,    // inside the plane's size rectangle
    PlaneWithinInfinity = 1u << 2,  // anywhere on the plane's infinite plane
    PlaneEstimated = 1u << 3,       // planes the framework guesses from feature points: never fed
    Planes = (1u << 0) | (1u << 1) | (1u << 2) | (1u << 3),
};

constexpr TrackableType operator|(TrackableType a, TrackableType b) {
    return static_cast<TrackableType>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasAny(TrackableType mask, TrackableType type) {
    return (static_cast<uint32_t>(mask) & static_cast<uint32_t>(type)) != 0;
}

struct ArRaycastHit {
    TrackableId trackableId;
    // At the hit point, with the plane's rotation.
    platform::Pose pose;
    // Metres along the ray.
    float distance = 0.0f;
    // The most specific type of the mask that the hit satisfies.
    TrackableType hitType = TrackableType::None;
    // Valid for the frame the cast was made in.
    ArPlane* plane = nullptr;
};

// Raycasts against the tracked planes (not against colliders): each plane is met on its
// infinite plane, from either side, and kept when the meeting point satisfies the mask. A plane
// whose object module code switched off is still met: the framework casts against what it
// tracks, not against scene objects.
class ArRaycastManager : public platform::Component {
public:
    // Replaces hits with one hit per plane, nearest first; true when there is any.
    bool Raycast(const platform::Ray& ray, TrackableType mask,
                 std::vector<ArRaycastHit>& hits) const;
    // The ray from the session's AR camera through the screen point (pixels, lower-left origin),
    // starting at the camera's position. No hits (and an error line) without an AR camera.
    bool Raycast(platform::Vec2 screenPoint, TrackableType mask,
                 std::vector<ArRaycastHit>& hits) const;

private:
    ArPlaneManager* planeManager() const;
};

}  // namespace orrin::ar
