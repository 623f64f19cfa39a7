#include "actors/DetectedObjectActor.h"

#include <cmath>
#include <string>

#include "bridge/CatalogItems.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Player.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace orrin {

using platform::Vec3;

namespace {

bool IsFinite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void SetActive(const platform::Ref<platform::SceneObject>& object, bool active) {
    if (platform::SceneObject* live = object.get()) {
        live->SetActive(active);
    }
}

}  // namespace

void DetectedObjectActor::UpdateEndPoint(const platform::SceneObject& wall, Vec3 point) {
    if (AttachedWall.get() != &wall) {
        return;  // the aim has moved on to another wall
    }
    if (!IsFinite(point)) {
        player().LogError("DetectedObjectActor: refused an end point that is not a number");
        return;
    }
    platform::Transform& own = transform();
    own.SetPosition((StartingPoint + point) * 0.5f);
    const float dx = point.x - StartingPoint.x;
    const float dz = point.z - StartingPoint.z;
    own.SetLocalScale(
        {std::sqrt(dx * dx + dz * dz), std::fabs(point.y - StartingPoint.y), own.localScale().z});
    EndPoint = point;
}

void DetectedObjectActor::SetDimensions(Vec3 topCorner, Vec3 bottomCorner) {
    platform::Transform& own = transform();
    own.SetLocalScale({std::fabs(topCorner.x - bottomCorner.x), topCorner.y - bottomCorner.y,
                       own.localScale().z});
}

void DetectedObjectActor::SetActorWidth(float newWidth) {
    platform::Transform& own = transform();
    const Vec3 scale = own.localScale();
    own.SetLocalScale({newWidth, scale.y, scale.z});
}

void DetectedObjectActor::OnObjectPlaced() {
    const float size =
        AttachedWallItem && AttachedWallItem->Type == ItemType::Outlet ? OutletIconSize : IconSize;
    const Vec3 box = transform().localScale();
    // A flat box has no size to divide by: the plate keeps the symbol's own size then.
    const auto share = [size](float side) { return side != 0.0f ? size / side : size; };
    for (const auto* background : {&ObjectIconBackground, &SecondObjectIconBackground}) {
        if (platform::SceneObject* plate = background->get()) {
            plate->transform().SetLocalScale({share(box.x), share(box.y), box.z});
            plate->SetActive(true);
        }
    }
}

void DetectedObjectActor::UpdateObjectIcon(const CatalogItems& catalog, bool isConfirmed) {
    Log("Catalog is " + std::to_string(catalog.ListCatalogItems.size()) +
        " symbols and wall item is confirmed: " + (isConfirmed ? "True" : "False"));
    if (AttachedWallItem && AttachedWallItem->Subtype) {
        for (const CatalogItem& item : catalog.ListCatalogItems) {
            if (item.Type == *AttachedWallItem->Subtype) {
                // Pictures are named, not loaded: the host's renderer draws the symbol by name.
                iconPicture_ = item.Sprite;
                break;
            }
        }
    }
    SetActive(ObjectIcon, isConfirmed);
    SetActive(SecondObjectIcon, isConfirmed);
    SetActive(NotConfirmedIcon, !isConfirmed);
    SetActive(SecondNotConfirmedIcon, !isConfirmed);
}

void DetectedObjectActor::InsertAtPosition(Vec3 position) {
    StartingPoint = position;
    EndPoint = position;
    AttachedWallItem = std::make_shared<WallItem>(position, position, WallItem::DOOR_TYPE,
                                                  /*isManuallyMade=*/true);
}

float DetectedObjectActor::GetSurfaceArea() const {
    return Vec3::Distance(StartingPoint, EndPoint);
}

bool DetectedObjectActor::IsVisible() const {
    const platform::Camera* camera = platform::Camera::main();
    if (camera == nullptr) {
        return false;
    }
    for (const auto* frame : {&ObjectIconContainerRenderer, &SecondObjectIconContainerRenderer}) {
        if (const platform::Renderer* renderer = frame->get();
            renderer != nullptr && renderer->IsVisibleFrom(*camera)) {
            return true;
        }
    }
    return false;
}

void DetectedObjectActor::OnSelectionProcessStarted() {
    ChangeActorColor(SelectionInProgressColor);
}

void DetectedObjectActor::OnSelectionProcessFinished(bool isConfirmed) {
    ChangeActorColor(isConfirmed ? ConfirmedSelectionColor : UnconfirmedSelectionColor);
    Log(std::string("Selection finished: ") + (isConfirmed ? "True" : "False"));
}

void DetectedObjectActor::ChangeActorColor(platform::Color color) {
    for (const auto* box : {&CubeRenderer, &SecondCubeRenderer}) {
        platform::Renderer* renderer = box->get();
        if (renderer == nullptr) {
            continue;
        }
        std::shared_ptr<platform::Material> material = renderer->material();
        // One colour change at a time: a new state replaces one still fading in.
        platform::Tweens::Kill(*renderer);
        platform::Tweens::To(
            *renderer, [material] { return material->color; },
            [material](platform::Color value) { material->color = value; }, color,
            COLOR_CHANGE_DURATION);
    }
}

void DetectedObjectActor::SetStartPoint(platform::SceneObject& wall, platform::Vec3 point) {
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) {
        player().LogError("DetectedObjectActor: refused a start point that is not a number");
        return;
    }
    AttachedWall = &wall;
    StartingPoint = point;
    transform().SetLocalPosition(point);
    transform().SetLocalRotation(wall.transform().localRotation());
}

}  // namespace orrin
