#include "debug/MockCamera.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Player.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneObject.h"

namespace orrin {

using platform::Pose;
using platform::Vec2;
using platform::Vec3;

namespace {

constexpr const char* kAimLayerName = "ArPlane";

}  // namespace

void MockCamera::Awake() {
    Camera = gameObject().GetComponent<platform::Camera>();
    if (!Camera) {
        // Nothing to aim or zoom with: the AR controller then aims as on a device.
        player().LogError("MockCamera: no camera on " + gameObject().name());
        SetEnabled(false);
    }
}

void MockCamera::Update() {
    const float axis = platform::Input::mouseScrollDelta().y * kScrollAxisPerNotch;
    // Only a turn of the wheel touches the lens, so a lens that follows fed intrinsics keeps
    // following them until the user zooms.
    if (axis == 0.0f) {
        return;
    }
    const float fieldOfView =
        std::clamp(Camera->fieldOfView() - axis * Sensitivity, MinFov, MaxFov);
    Camera->SetFieldOfView(fieldOfView);
}

Vec2 MockCamera::AimScreenPoint() const {
    if (IsFpsCamera) {
        const Vec3 centre = Camera->ViewportToScreenPoint({0.5f, 0.5f, 0.0f});
        return {centre.x, centre.y};
    }
    return platform::Input::mousePosition();
}

platform::Ray MockCamera::GetCameraRay() const {
    if (IsFpsCamera) {
        return Camera->ViewportPointToRay({0.5f, 0.5f, 0.0f});
    }
    const Vec2 mouse = platform::Input::mousePosition();
    return Camera->ScreenPointToRay({mouse.x, mouse.y, 0.0f});
}

std::optional<Pose> MockCamera::TryGetAimAtScreenPoint(Vec3 screenPoint) const {
    const uint32_t mask = platform::Layers::MaskOf(kAimLayerName);
    platform::RaycastHit hit;
    if (mask == 0 || !platform::Physics::Raycast(Camera->ScreenPointToRay(screenPoint),
                                                 kAimDistance, mask, hit)) {
        return std::nullopt;
    }
    return Pose{hit.point, platform::Quat::identity()};
}

Pose MockCamera::GetCurrentCameraAimAtScreenPoint(Vec3 screenPoint) const {
    return TryGetAimAtScreenPoint(screenPoint).value_or(Pose::identity());
}

}  // namespace orrin
