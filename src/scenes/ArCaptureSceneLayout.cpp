#include "scenes/ArCaptureSceneLayout.h"

#include "bridge/ArScene.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "scenes/SceneBasics.h"

namespace orrin {

void ArCaptureSceneLayout::Build(platform::Scene& scene) {
    scene.CreateObject("ArScene").AddComponent<ArScene>();
    SceneBasics::AddEventManager(scene);
    SceneBasics::AddOnScreenLog(scene);
}

}  // namespace orrin
