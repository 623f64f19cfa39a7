#include "scenes/SensorCaptureSceneLayout.h"

#include "bridge/SensorCaptureScene.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "scenes/SceneBasics.h"

namespace orrin {

void SensorCaptureSceneLayout::Build(platform::Scene& scene) {
    scene.CreateObject("SensorCaptureScene").AddComponent<SensorCaptureScene>();
    SceneBasics::AddEventManager(scene);
    SceneBasics::AddOnScreenLog(scene);
}

}  // namespace orrin
