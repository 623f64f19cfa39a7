#include "scenes/SceneBasics.h"

#include "bridge/EventManager.h"
#include "bridge/Logger.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"

namespace orrin {

void SceneBasics::AddEventManager(platform::Scene& scene) {
    scene.CreateObject("EventManager").AddComponent<EventManager>();
}

void SceneBasics::AddOnScreenLog(platform::Scene& scene) {
    platform::SceneObject& console = scene.CreateObject("Logger");
    Logger& logger = console.AddComponent<Logger>();
    platform::SceneObject& text = scene.CreateObject("LogText", &console.transform());
    logger.SetLogText(&text.AddComponent<platform::Text>());
}

}  // namespace orrin
