/*
 * Moves, scales and recolours a corner pole and the parts wired to it. A corner used as the aim is
 * prepared by SetCornerAsAim and then kept current through SetAimPosition and UpdateAimColors; a
 * placed pole gets its look from EnableWallMode, SetDoorState and SetHeight. Wired parts are
 * looked up at each use and skipped when absent, except that SetHeight logs an error without its
 * pivot. ResetHeight returns to the position stored by setFinalPosition, so that one has to come
 * first.
 */
#include "actors/CornerActor.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "actors/AutoTileMaterial.h"
#include "actors/SceneExtensions.h"
#include "bridge/ArCaptureConfig.h"
#include "bridge/DistanceConverter.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Player.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

namespace orrin {

using platform::Pose;
using platform::Quat;
using platform::SceneObject;
using platform::Transform;
using platform::Vec3;

namespace {

// The placed pole's y scale: a pole two units tall shows half a metre.
constexpr float kWallModeScaleY = 0.25f;
constexpr float kSensorConeScaleY = 4.0f;
constexpr float kRippleScale = 12.0f;
constexpr float kRippleSeconds = 2.0f;
constexpr float kGridMultiplierMetric = 0.05f;
constexpr float kGridMultiplierImperial = 0.041f;
// Grid scale per metre of distance; imperial cells are a little larger.
constexpr double kGridFactorMetric = 20.0;
constexpr double kGridFactorImperial = 24.384;
constexpr float kGridMinDistance = 3.0f;
constexpr float kGridMaxDistance = 20.0f;

bool IsUsableHeight(float height) {
    return std::isfinite(height) && height > 0.0f;
}

void TurnAimPivot(Transform& pivot, Vec3 lastCorner, float orientationSign) {
    // The target takes the last corner's x and z but the pivot's own height, so the pivot turns
    // without looking up or down. A positive sign then turns it half around.
    pivot.LookAt(Vec3{lastCorner.x, pivot.position().y, lastCorner.z});
    if (orientationSign > 0.0f) {
        pivot.Rotate(Vec3::up(), 180.0f);
    }
    // Only the turn about the vertical stays, whatever tilt the corner carries.
    Quat flat = pivot.rotation();
    flat.x = 0.0f;
    flat.z = 0.0f;
    pivot.SetRotation(flat);
    pivot.SetLocalRotation(flat);
}

void SizeGrid(Transform& gridTransform, float distance, float orientationSign, bool imperial) {
    // Distances outside 3 to 20 count as the nearer limit, and trunc keeps the size whole. At 10 m
    // the metric size is 200 and the imperial one 243, cut from 243.84; at 1 m the metric size is
    // 60.
    const float clamped = std::clamp(distance, kGridMinDistance, kGridMaxDistance);
    const double factor = imperial ? kGridFactorImperial : kGridFactorMetric;
    const auto size = static_cast<float>(std::trunc(factor * static_cast<double>(clamped)));
    gridTransform.SetLocalScale({size, size, size});
    // One corner of the grid sits at the pivot; the sign picks the side of the wall it covers.
    const float half = size * 0.5f;
    // A grid of size 200 goes to x = 100, with z = -100 for a positive sign and 100 otherwise; its
    // y stays.
    gridTransform.SetLocalPosition(
        {half, gridTransform.localPosition().y, orientationSign > 0.0f ? -half : half});
}

}  // namespace

void CornerActor::SetPose(const Pose& pose) {
    TandorActor::SetPose(pose);
    // Replacing the whole attribute drops the door flags SetDoorState wrote there, so that call
    // has to come after this one.
    CaptureCornerAttribute = orrin::CaptureCornerAttribute{pose.position, false, false};
}

void CornerActor::SetPoseAtBase(const Pose& pose, bool bypassAntiShaking) {
    if (!bypassAntiShaking) {
        const double moved = Vec3::Distance(pose.position, transform().position());
        if (moved <= ANTI_SHAKING_SENSIBILITY) {
            return;
        }
    }
    // Naming the base version keeps this class's override from running, so the captured position
    // and its door flags stay as they are.
    TandorActor::SetPose(pose);
    // The pole is centred on its origin, so its foot lies one y-scale unit below it.
    const float raise = transform().localScale().y;
    // With a y scale of 0.25 and a pose at height 0, the pole's centre goes to 0.25.
    transform().SetPosition({pose.position.x, pose.position.y + raise, pose.position.z});
}

void CornerActor::SetCornerAsAim() {
    if (SceneObject* ripple = RippleAim.get()) {
        ripple->SetActive(true);
        platform::Tweens::Kill(*ripple);  // a second call restarts the pulse, never stacks it
        platform::Tweens::Scale(ripple->transform(), kRippleScale, kRippleSeconds)
            .SetLoops(-1, platform::LoopType::Yoyo)
            .SetEase(platform::Ease::InSine);
    }
    const ArCaptureConfig& config = GetCaptureConfig();
    if (AutoTileMaterial* tiling = TheGridMaterial.get()) {
        // Storing the multiplier does not retile by itself; the texture changes when UpdateTiling
        // next runs.
        tiling->ScaleXMultiplier =
            config.IsUsingImperialMetrics ? kGridMultiplierImperial : kGridMultiplierMetric;
    }
    if (config.IsUsingTandorCircleMode) {
        if (SceneObject* grid = TheGrid.get()) {
            grid->SetActive(false);
        }
    }
}

void CornerActor::SetAimPosition(const Pose& lastCornerPose, float orientationSign,
                                 float distance) {
    // Checked before anything is touched, so a NaN or infinity reaches neither the pivot nor the
    // grid, and no part is updated without the others.
    if (!std::isfinite(orientationSign) || !std::isfinite(distance)) {
        player().LogError("CornerActor: refused aim sign " + std::to_string(orientationSign) +
                          " and distance " + std::to_string(distance));
        return;
    }
    // Grid, cross and label keep their last values in this case too.
    if (lastCornerPose.position == currentPose.position) {
        return;  // no direction to turn to
    }
    const ArCaptureConfig& config = GetCaptureConfig();
    if (SceneObject* pivot = AimPivot.get()) {
        TurnAimPivot(pivot->transform(), lastCornerPose.position, orientationSign);
    }
    if (SceneObject* grid = TheGrid.get()) {
        SizeGrid(grid->transform(), distance, orientationSign, config.IsUsingImperialMetrics);
    }
    if (SceneObject* cross = Cross.get()) {
        Vec3 local = cross->transform().localPosition();
        // Starting from the absolute value keeps repeated calls stable: 0.3 becomes -0.3 for a
        // negative sign and returns to 0.3 for a positive one. A sign of 0 counts as positive.
        local.z = orientationSign < 0.0f ? -std::fabs(local.z) : std::fabs(local.z);
        cross->transform().SetLocalPosition(local);
    }
    if (platform::Text* label = DistanceLabel.get()) {
        label->SetText(DistanceConverter::FormatDistance(config, distance));
    }
}

void CornerActor::UpdateAimColors(bool isGreen) {
    // The flag starts as true, so a first call with true changes no material.
    if (isGreen == isCurrentlyUsingGreenMaterial) {
        return;
    }
    const std::shared_ptr<platform::Material>& material = isGreen ? GreenMaterial : RedMaterial;
    if (platform::Renderer* rightAngle = RightAngleRenderer.get()) {
        rightAngle->SetMaterial(material);
    }
    if (platform::Renderer* cross = CrossRenderer.get()) {
        cross->SetMaterial(material);
    }
    isCurrentlyUsingGreenMaterial = isGreen;
}

void CornerActor::EnableAdvancedAim() {
    if (SceneObject* pivot = AimPivot.get()) {
        pivot->SetActive(true);
    }
}

void CornerActor::DisableAdvancedAim() {
    if (SceneObject* pivot = AimPivot.get()) {
        pivot->SetActive(false);
    }
}

void CornerActor::EnableWallMode() {
    if (platform::Renderer* pole = CornerRenderer.get()) {
        pole->SetMaterial(WhiteMaterial);
    }
    Vec3 scale = transform().localScale();
    scale.y = kWallModeScaleY;
    transform().SetLocalScale(scale);
}

void CornerActor::EnableWallModeForSensorCapture() {
    EnableWallMode();
    if (SceneObject* cone = SensorConePivot.get()) {
        cone->SetActive(true);
        Vec3 scale = cone->transform().localScale();
        scale.y = kSensorConeScaleY;
        cone->transform().SetLocalScale(scale);
    }
}

void CornerActor::SetDoorState(bool isStartingDoor, bool isEndingDoor) {
    // A call with both arguments false still marks a door and gives it the door material. The
    // start and end flags are held twice, on the actor and in the attribute, and have to be
    // changed together.
    IsDoor = true;
    IsStartingDoor = isStartingDoor;
    IsEndingDoor = isEndingDoor;
    CaptureCornerAttribute.IsStartingDoor = isStartingDoor;
    CaptureCornerAttribute.IsEndingDoor = isEndingDoor;
    if (platform::Renderer* pole = CornerRenderer.get()) {
        pole->SetMaterial(DoorMaterial);
    }
}

void CornerActor::SetHeight(float height) {
    if (!IsUsableHeight(height)) {
        player().LogError("CornerActor: refused height " + std::to_string(height));
        return;
    }
    SceneObject* pivot = SetHeightPivot.get();
    if (pivot == nullptr) {
        player().LogError("CornerActor: no height pivot on " + name());
        return;
    }
    const Vec3 scale = transform().localScale();
    // The pole is two units tall, so half the height as y scale reaches from floor to height.
    ScaleAround(transform(), pivot->transform(), {scale.x, height * 0.5f, scale.z});
}

void CornerActor::EnableLidarMode(float height) {
    SetHeight(height);
}

void CornerActor::ResetHeight() {
    EnableWallMode();
    // Scaling around a pivot can move the pole's centre, so resetting the scale alone is not
    // enough. Without an earlier setFinalPosition the pole goes to the default position.
    transform().SetPosition(finalPosition);
}

void CornerActor::setFinalPosition(Vec3 position) {
    finalPosition = position;
    transform().SetPosition(position);
}

void CornerActor::EnableDebugMode(SceneObject& camera) {
    // Held as a Ref, so Update looks the camera up each time and skips the turn when it is gone.
    DebugCameraToFollow = &camera;
    if (SceneObject* container = DebugContainer.get()) {
        container->SetActive(true);
    }
    IsInDebugMode = true;
}

void CornerActor::Update() {
    if (!IsInDebugMode) {
        return;
    }
    if (platform::Text* label = DebugLabel.get()) {
        label->SetText(
            Veranto::Extensions::SceneExtensions::ToText(CaptureCornerAttribute.Position));
    }
    SceneObject* container = DebugContainer.get();
    SceneObject* camera = DebugCameraToFollow.get();
    if (container != nullptr && camera != nullptr) {
        container->transform().LookAt(camera->transform());
    }
}

}  // namespace orrin
