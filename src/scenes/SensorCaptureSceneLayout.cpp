#include "scenes/SensorCaptureSceneLayout.h"

#include <memory>

#include "ar/ArSceneObjects.h"
#include "bridge/SensorCaptureScene.h"
#include "bridge/TranslationService.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "scenes/ArNativeMessageReceiver.h"
#include "scenes/SceneBasics.h"
#include "scenes/TranslationKeyLists.h"
#include "sensor/SensorCaptureManager.h"

namespace orrin {

void SensorCaptureSceneLayout::Build(platform::Scene& scene) {
    scene.CreateObject("SensorCaptureScene").AddComponent<SensorCaptureScene>();
    SceneBasics::AddEventManager(scene);
    SceneBasics::AddOnScreenLog(scene);
    auto& translations =
        scene.CreateObject("TranslationService").AddComponent<Veranto::Tools::TranslationService>();
    translations.TranslationStrings =
        std::make_shared<TranslationStrings>(TranslationKeyLists::SensorCapture());
    SceneBasics::AddCanvas(scene);
    auto& receiver =
        scene.CreateObject("ArNativeMessageReceiver").AddComponent<ArNativeMessageReceiver>();
    ar::ArSceneObjects::AddToSensorCapture(scene);
    receiver.SensorCaptureManager =
        &scene.CreateObject("SensorCaptureManager").AddComponent<SensorCaptureManager>();
}

}  // namespace orrin
