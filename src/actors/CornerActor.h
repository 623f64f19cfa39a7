#pragma once

#include <memory>

#include "actors/TandorActor.h"
#include "bridge/CaptureCornerAttribute.h"
#include "platform/scene/Ref.h"

namespace orrin::platform {
class Material;
class ParticleSystem;
class Renderer;
class SceneObject;
class Text;
}  // namespace orrin::platform

namespace orrin {

class AutoTileMaterial;

// A pole standing on the floor at a corner of the room. The aim corner is one too: it follows
// the aimed point and carries the aiming aids (ripple, direction pivot with grid and cross,
// distance label).
class CornerActor : public TandorActor {
    ORRIN_COMPONENT_TYPE(CornerActor)

public:
    static constexpr double ANTI_SHAKING_SENSIBILITY = 0.04;

    // Parts of the corner template, wired by its builder.
    platform::Ref<platform::SceneObject> RippleAim;
    platform::Ref<platform::SceneObject> AimPivot;
    platform::Ref<platform::SceneObject> Cross;
    platform::Ref<platform::SceneObject> TheGrid;
    platform::Ref<AutoTileMaterial> TheGridMaterial;
    platform::Ref<platform::SceneObject> SetHeightPivot;
    platform::Ref<platform::Text> DistanceLabel;
    platform::Ref<platform::SceneObject> DebugContainer;
    platform::Ref<platform::Text> DebugLabel;
    platform::Ref<platform::SceneObject> SensorConePivot;
    platform::Ref<platform::Renderer> CornerRenderer;
    platform::Ref<platform::Renderer> RightAngleRenderer;
    platform::Ref<platform::Renderer> CrossRenderer;
    std::shared_ptr<platform::Material> GreenMaterial;
    std::shared_ptr<platform::Material> RedMaterial;
    std::shared_ptr<platform::Material> WhiteMaterial;
    std::shared_ptr<platform::Material> DoorMaterial;
    platform::Ref<platform::ParticleSystem> LidarShowAnimation;

    // Read by the capture core and the room result.
    orrin::CaptureCornerAttribute CaptureCornerAttribute;
    bool IsDoor = false;
    bool IsStartingDoor = false;
    bool IsEndingDoor = false;
    bool IsInDebugMode = false;

    // Also makes a fresh CaptureCornerAttribute at the pose's position, no door flags.
    void SetPose(const platform::Pose& pose) override;
    // Puts the pole's foot at the pose; moves of ANTI_SHAKING_SENSIBILITY or less are ignored
    // unless bypassAntiShaking.
    void SetPoseAtBase(const platform::Pose& pose, bool bypassAntiShaking);
    void SetCornerAsAim();
    void SetAimPosition(const platform::Pose& lastCornerPose, float orientationSign,
                        float distance);
    void UpdateAimColors(bool isGreen);
    void EnableAdvancedAim();
    void DisableAdvancedAim();
    void EnableWallMode();
    void EnableWallModeForSensorCapture();
    void SetDoorState(bool isStartingDoor, bool isEndingDoor);
    void SetHeight(float height);
    void EnableLidarMode(float height);
    void ResetHeight();
    void setFinalPosition(platform::Vec3 position);
    void EnableDebugMode(platform::SceneObject& camera);

    bool isGreen() const { return isCurrentlyUsingGreenMaterial; }
    platform::Vec3 finalPositionValue() const { return finalPosition; }

protected:
    void Update() override;

private:
    bool isCurrentlyUsingGreenMaterial = true;
    platform::Vec3 finalPosition;
    platform::Ref<platform::SceneObject> DebugCameraToFollow;
};

}  // namespace orrin
