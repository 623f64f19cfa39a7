#include "ar/ArRaycastManager.h"

#include <algorithm>
#include <utility>

#include "ar/ArPlane.h"
#include "ar/ArPlaneManager.h"
#include "ar/ArSessionOrigin.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Player.h"
#include "platform/scene/SceneObject.h"

namespace orrin::ar {

namespace {

// The most specific type of the mask the point satisfies, or None.
TrackableType Classify(const ArPlane& plane, platform::Vec2 planePoint, TrackableType mask) {
    // The tests run from narrowest to widest, so the first match is the most specific. With a mask
    // of polygon and infinity, a point outside the polygon but inside the rectangle yields
    // PlaneWithinInfinity, as the bounds bit is not set. A mask of PlaneEstimated alone yields
    // None.
    if (HasAny(mask, TrackableType::PlaneWithinPolygon) && plane.BoundaryContains(planePoint)) {
        return TrackableType::PlaneWithinPolygon;
    }
    if (HasAny(mask, TrackableType::PlaneWithinBounds) && plane.BoundsContain(planePoint)) {
        return TrackableType::PlaneWithinBounds;
    }
    if (HasAny(mask, TrackableType::PlaneWithinInfinity)) {
        return TrackableType::PlaneWithinInfinity;
    }
    return TrackableType::None;
}

}  // namespace

ArPlaneManager* ArRaycastManager::planeManager() const {
    // A manager on the same object takes precedence over one found elsewhere.
    if (auto* manager = gameObject().GetComponent<ArPlaneManager>()) {
        return manager;
    }
    return player().FindObjectOfType<ArPlaneManager>();
}

bool ArRaycastManager::Raycast(const platform::Ray& ray, TrackableType mask,
                               std::vector<ArRaycastHit>& hits) const {
    hits.clear();
    const ArPlaneManager* manager = planeManager();
    if (manager == nullptr || ray.direction == platform::Vec3::zero()) {
        return false;
    }
    // Cast every frame by the depth-sensor step: the planes are visited in place, and the hits
    // reuse the caller's storage.
    manager->ForEachTrackable([&](ArPlane& plane) {
        float enter = 0.0f;
        if (!plane.infinitePlane().Raycast(ray, enter)) {
            return;
        }
        const platform::Vec3 point = ray.GetPoint(enter);
        const TrackableType type = Classify(plane, plane.ToPlaneSpace(point), mask);
        if (type == TrackableType::None) {
            return;
        }
        hits.push_back(
            {plane.trackableId(), {point, plane.transform().rotation()}, enter, type, &plane});
    });
    // Nearest first, equal distances in plane order. An insertion sort: a ray meets a handful of
    // planes, and std::stable_sort would take a buffer from the heap each time.
    for (size_t i = 1; i < hits.size(); ++i) {
        for (size_t j = i; j > 0 && hits[j].distance < hits[j - 1].distance; --j) {
            std::swap(hits[j], hits[j - 1]);
        }
    }
    return !hits.empty();
}

bool ArRaycastManager::Raycast(platform::Vec2 screenPoint, TrackableType mask,
                               std::vector<ArRaycastHit>& hits) const {
    // Cleared here as well, because the return without a camera does not reach the other overload
    // and would leave old hits behind.
    hits.clear();
    const ArSessionOrigin* origin = gameObject().GetComponent<ArSessionOrigin>();
    if (origin == nullptr) {
        origin = player().FindObjectOfType<ArSessionOrigin>();
    }
    const platform::Camera* camera = origin != nullptr ? origin->camera() : nullptr;
    if (camera == nullptr) {
        player().LogError("AR raycast: there is no AR camera");
        return false;
    }
    // Every ray of the camera passes through its eye; starting there (not on the near plane)
    // makes hit distances the distances from the device.
    const platform::Ray through = camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f});
    return Raycast(platform::Ray(camera->transform().position(), through.direction), mask, hits);
}

}  // namespace orrin::ar
