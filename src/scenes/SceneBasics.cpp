#include "scenes/SceneBasics.h"

#include "bridge/EventManager.h"
#include "bridge/Logger.h"
#include "bridge/ToastService.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace orrin {

void SceneBasics::AddEventManager(platform::Scene& scene) {
    scene.CreateObject("EventManager").AddComponent<EventManager>();
}

void SceneBasics::AddOnScreenLog(platform::Scene& scene) {
    platform::SceneObject& console = scene.CreateObject("Logger");
    Logger& logger = console.AddComponent<Logger>();
    // The text hangs under the log's object, so `console` must stay valid while the scene creates
    // this second object.
    platform::SceneObject& text = scene.CreateObject("LogText", &console.transform());
    logger.SetLogText(&text.AddComponent<platform::Text>());
}

platform::SceneObject& SceneBasics::AddUiObject(platform::Scene& scene, const char* name,
                                                platform::SceneObject& parent) {
    platform::SceneObject& object = scene.CreateObject(name, &parent.transform());
    object.AddComponent<platform::RectTransform>();
    return object;
}

platform::RectTransform& SceneBasics::Place(platform::SceneObject& object, platform::Vec2 anchor,
                                            platform::Vec2 size, platform::Vec2 position) {
    auto* rect = object.GetComponent<platform::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return *rect;
}

platform::SceneObject& SceneBasics::AddCanvas(platform::Scene& scene) {
    platform::SceneObject& canvas = scene.CreateObject("Canvas");
    // The canvas is the screen: what is laid out in it is placed against the screen's edges.
    auto& screen = canvas.AddComponent<platform::RectTransform>();
    screen.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    screen.SetSizeDelta({0.0f, 0.0f});
    // The toasts are laid out against the bottom of the whole screen, not of a default-sized box.
    platform::SceneObject& toasts = scene.CreateObject("ToastService", &canvas.transform());
    auto& area = toasts.AddComponent<platform::RectTransform>();
    area.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    area.SetSizeDelta({0.0f, 0.0f});
    toasts.AddComponent<ToastService>();
    return canvas;
}

}  // namespace orrin
