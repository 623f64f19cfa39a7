#pragma once

#include <optional>

#include "capture/AimSource.h"
#include "platform/scene/Ref.h"

namespace orrin::platform {
class Camera;
}

namespace orrin {

// The desktop stand-in for the tracked AR camera, on the AR camera's object: the user aims
// with the mouse (or through the view's centre as a first-person camera) at the colliders of
// the "ArPlane" layer, and zooms with the mouse wheel. The camera itself stands still unless
// the host moves it.
class MockCamera final : public AimSource {
public:
    // The wheel's axis moves by this much per notch, as the engine's scroll-wheel axis does:
    // one notch away from the user narrows the view by Sensitivity × 0.1 degrees (1 degree at
    // the default sensitivity).
    static constexpr float kScrollAxisPerNotch = 0.1f;
    // How far the aim reaches, metres.
    static constexpr float kAimDistance = 100.0f;

    float MinFov = 15.0f;       // degrees
    float MaxFov = 90.0f;       // degrees
    float Sensitivity = 10.0f;  // degrees per unit of the wheel's axis
    // Aims through the view's centre instead of the mouse.
    bool IsFpsCamera = false;
    // The camera on the same object, found when created.
    platform::Ref<platform::Camera> Camera;

    platform::Ray GetCameraRay() const override;
    platform::Vec2 AimScreenPoint() const override;
    std::optional<platform::Pose> TryGetAimAtScreenPoint(platform::Vec3 screenPoint) const override;
    // The hit as a pose with the identity rotation; the identity pose when nothing is hit.
    platform::Pose GetCurrentCameraAimAtScreenPoint(platform::Vec3 screenPoint) const;

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace orrin
