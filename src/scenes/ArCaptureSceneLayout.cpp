#include "scenes/ArCaptureSceneLayout.h"

#include <memory>

#include "ar/ArSceneObjects.h"
#include "bridge/ArNativeMessageReceiver.h"
#include "bridge/ArScene.h"
#include "bridge/ConfigManager.h"
#include "bridge/PrefsHelper.h"
#include "capture/ArManager.h"
#include "capture/CaptureDataContainer.h"
#include "capture/CaptureProcessManager.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "scenes/SceneBasics.h"
#include "scenes/TranslationKeyLists.h"
#include "steps/ProcessWindoorsManager.h"
#include "ui/TranslationService.h"

namespace orrin {

// Objects wake in the order they are made here, once the whole scene exists: the configuration
// and the translation service come before the controllers that read them when they wake.
void ArCaptureSceneLayout::Build(platform::Scene& scene) {
    scene.CreateObject("ArScene").AddComponent<ArScene>();
    SceneBasics::AddEventManager(scene);
    SceneBasics::AddOnScreenLog(scene);
    scene.CreateObject("ConfigManager").AddComponent<ConfigManager>();
    scene.CreateObject("PrefsHelper").AddComponent<PrefsHelper>();
    auto& translations =
        scene.CreateObject("TranslationService").AddComponent<Veranto::Tools::TranslationService>();
    translations.TranslationStrings =
        std::make_shared<TranslationStrings>(TranslationKeyLists::ArCapture());

    // The AR camera, under the session origin; the AR feed moves it.
    platform::SceneObject& origin = scene.CreateObject("AR Session Origin");
    platform::SceneObject& camera = scene.CreateObject("AR Camera", &origin.transform());
    camera.SetTag("MainCamera");
    ar::ArSceneObjects::AddToArCapture(scene, origin, camera);
    scene.CreateObject("CaptureDataContainer").AddComponent<CaptureDataContainer>().ArCamera =
        &camera;

    scene.CreateObject("ArNativeMessageReceiver").AddComponent<ArNativeMessageReceiver>();
    scene.CreateObject("CaptureProcessManager").AddComponent<CaptureProcessManager>();
    auto& windoors =
        scene.CreateObject("ProcessWindoorsManager").AddComponent<ProcessWindoorsManager>();
    auto& arManager = scene.CreateObject("ArManager").AddComponent<ArManager>();
    arManager.WindoorsManager = &windoors;
}

}  // namespace orrin
