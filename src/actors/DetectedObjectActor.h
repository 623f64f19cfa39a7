#pragma once

#include <memory>
#include <string>

#include "actors/TandorActor.h"
#include "bridge/WallItem.h"
#include "platform/math/Color.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Ref.h"

namespace orrin::platform {
class Renderer;
class SceneObject;
}  // namespace orrin::platform

namespace orrin {

struct CatalogItems;

// A door, window, outlet or heater on a wall: a flat box between two points on the wall.
class DetectedObjectActor : public TandorActor {
    ORRIN_COMPONENT_TYPE(DetectedObjectActor)

public:
    // Set with the template: two identical sets of visuals, one per face, changed together.
    platform::Ref<platform::Renderer> CubeRenderer;
    platform::Ref<platform::Renderer> SecondCubeRenderer;
    platform::Ref<platform::SceneObject> ObjectIconBackground;
    platform::Ref<platform::SceneObject> SecondObjectIconBackground;
    platform::Ref<platform::Renderer> ObjectIconContainerRenderer;
    platform::Ref<platform::Renderer> SecondObjectIconContainerRenderer;
    platform::Ref<platform::SceneObject> ObjectIcon;
    platform::Ref<platform::SceneObject> SecondObjectIcon;
    platform::Ref<platform::Renderer> ObjectIconRenderer;
    platform::Ref<platform::Renderer> SecondObjectIconRenderer;
    platform::Ref<platform::SceneObject> NotConfirmedIcon;
    platform::Ref<platform::SceneObject> SecondNotConfirmedIcon;
    float IconSize = 0.2f;        // metres: the symbol's world size
    float OutletIconSize = 0.1f;  // metres, on outlets
    platform::Color SelectionInProgressColor{1.0f, 0.8f, 0.2f, 0.6f};
    platform::Color UnconfirmedSelectionColor{1.0f, 1.0f, 1.0f, 0.5f};
    platform::Color ConfirmedSelectionColor{0.03f, 0.68f, 0.92f, 0.6f};
    static constexpr float COLOR_CHANGE_DURATION = 0.35f;  // seconds

    // The wall the object is drawn on.
    platform::Ref<platform::SceneObject> AttachedWall;
    // The first point of the object (a top or start corner on the wall) and the opposite one.
    platform::Vec3 StartingPoint;
    platform::Vec3 EndPoint;
    // The record this object shows; owned by the doors-and-windows step, shared here.
    std::shared_ptr<WallItem> AttachedWallItem;

    // Starts a drawing on `wall` at `point`: the object moves there (local position) and takes
    // the wall's local rotation.
    void SetStartPoint(platform::SceneObject& wall, platform::Vec3 point);
    // Stretches the box from the start point to `point`, as long as it is on the attached wall.
    void UpdateEndPoint(const platform::SceneObject& wall, platform::Vec3 point);
    // Width |top.x - bottom.x| and height top.y - bottom.y; the depth stays.
    void SetDimensions(platform::Vec3 topCorner, platform::Vec3 bottomCorner);
    void SetActorWidth(float newWidth);
    // Sizes the symbol plates to their world size whatever the box's, and shows them.
    void OnObjectPlaced();
    // Shows the symbol of the item's subtype (the previous one when the catalogue has none) and
    // whether the type is confirmed.
    void UpdateObjectIcon(const CatalogItems& catalog, bool isConfirmed);
    // A door drawn by hand, starting and ending at `position` for now.
    void InsertAtPosition(platform::Vec3 position);
    // The box's diagonal: the distance from the start point to the end point.
    float GetSurfaceArea() const;
    // Either symbol frame is seen by the main camera.
    bool IsVisible() const;
    void OnSelectionProcessStarted();
    void OnSelectionProcessFinished(bool isConfirmed);
    void ChangeActorColor(platform::Color color);

    // The picture the symbol shows now; empty until a catalogue entry was found.
    const std::string& iconPicture() const { return iconPicture_; }

private:
    std::string iconPicture_;
};

}  // namespace orrin
