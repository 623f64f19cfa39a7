#include "scenes/DesktopSubstitutesLayout.h"

#include "ar/ArTypes.h"
#include "capture/ArManager.h"
#include "debug/MockCamera.h"
#include "debug/MockPlaneBehavior.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace orrin {

// The camera stands above the floor's centre looking down at it, so the init step finds the
// floor within its distance limits at once and the mouse reaches floor points ahead.
void DesktopSubstitutesLayout::Build(platform::Scene& scene, platform::SceneObject& arCamera,
                                     ArManager& arManager) {
    arCamera.transform().SetLocalPosition({0.0f, kCameraHeight, 0.0f});
    arCamera.transform().SetLocalRotation(platform::Quat::Euler(kCameraPitch, 0.0f, 0.0f));
    arManager.AimSource = &arCamera.AddComponent<MockCamera>();

    platform::SceneObject& floor = scene.CreateObject("MockFloor");
    auto& plane = floor.AddComponent<MockPlaneBehavior>();
    plane.Classification = ar::PlaneClassification::Floor;
    plane.FakeNormal = platform::Vec3::up();
    plane.Size = {kFloorSize, kFloorSize};
}

}  // namespace orrin
