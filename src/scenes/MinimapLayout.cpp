#include "scenes/MinimapLayout.h"

#include "capture/ArManager.h"
#include "platform/math/Color.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPolyline.h"
#include "scenes/SceneBasics.h"
#include "ui/Minimap.h"

namespace orrin {

using platform::SceneObject;

namespace {

// A child that covers all of its parent's rectangle.
SceneObject& FillingChild(platform::Scene& scene, const char* name, SceneObject& parent) {
    SceneObject& object = SceneBasics::AddUiObject(scene, name, parent);
    auto& rect = *object.GetComponent<platform::RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    return object;
}

// A picture of the map: it shows only, so touches go through to the capture.
platform::Image& MapPicture(SceneObject& object, const char* sprite) {
    auto& image = object.AddComponent<platform::Image>();
    if (sprite != nullptr) {
        image.SetSprite(sprite);
    }
    image.SetRaycastTarget(false);
    return image;
}

}  // namespace

Minimap& MinimapLayout::Build(platform::Scene& scene, SceneObject& canvas, ArManager& arManager) {
    SceneObject& root = SceneBasics::AddUiObject(scene, "Minimap", canvas);
    SceneBasics::Place(root, kAnchor, kSize);
    auto& group = root.AddComponent<platform::CanvasGroup>();
    group.SetInteractable(false);
    group.SetBlocksRaycasts(false);
    MapPicture(root, nullptr).SetColor({0.1f, 0.1f, 0.1f, 0.55f});

    SceneObject& content = FillingChild(scene, "MinimapContent", root);
    auto& line = FillingChild(scene, "MinimapLine", content).AddComponent<platform::UiPolyline>();
    line.SetLineThickness(4.0f);
    line.SetColor(platform::Color::white());

    // The position marker is placed from the drawing area's lower-left corner; the heading
    // turns on top of it.
    SceneObject& position = SceneBasics::AddUiObject(scene, "MinimapCameraPosition", content);
    SceneBasics::Place(position, {0.0f, 0.0f}, {28.0f, 28.0f});
    MapPicture(position, "MinimapCameraPosition");
    SceneObject& heading = SceneBasics::AddUiObject(scene, "MinimapCameraAngle", position);
    SceneBasics::Place(heading, {0.5f, 0.5f}, {72.0f, 72.0f});
    MapPicture(heading, "MinimapCameraAngle");

    auto& map = root.AddComponent<Minimap>();
    map.Canvas = &group;
    map.Content = content.GetComponent<platform::RectTransform>();
    map.CameraPositionImage = position.GetComponent<platform::RectTransform>();
    map.CameraAngleImage = heading.GetComponent<platform::RectTransform>();
    map.LineRenderer = &line;
    map.ArManager = &arManager;
    map.Margins = kMargins;
    return map;
}

}  // namespace orrin
