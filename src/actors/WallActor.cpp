#include "actors/WallActor.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "actors/AutoTileMaterial.h"
#include "actors/SceneExtensions.h"
#include "bridge/DistanceConverter.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Player.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text.h"

namespace orrin {

using platform::SceneObject;
using platform::Transform;
using platform::Vec3;

namespace {

// How far above the floor the height plane reaches at least: the height step aims at the top
// of the room while the walls are still half a metre high.
constexpr float kHeightPlaneReach = 10.0f;
constexpr float kRaisedTopCylinderHeight = 2.0f;
constexpr float kRaisedTopCylinderFactor = 1.02f;
constexpr const char* kPlainShader = "Diffuse";

// The wall quad spans local y from -0.5 (its foot) to 0.5.
constexpr float kQuadFootY = -0.5f;

// Sizes the wall's height plane, a flat box in the wall's own plane, so that it covers the
// whole length and reaches from the foot to kHeightPlaneReach metres (or the wall's top, if
// higher) whatever the wall's scale.
void FitHeightPlane(SceneObject& wall) {
    auto* plane = wall.GetComponent<platform::BoxCollider>();
    const float worldHeight = wall.transform().lossyScale().y;
    if (plane == nullptr || !(worldHeight > 0.0f) || !std::isfinite(worldHeight)) {
        return;
    }
    const float localHeight = std::max(kHeightPlaneReach, worldHeight) / worldHeight;
    plane->SetSize({1.0f, localHeight, 0.0f});
    plane->SetCenter({0.0f, kQuadFootY + localHeight * 0.5f, 0.0f});
}

void SetLocalZScale(SceneObject* object, float z) {
    if (object != nullptr) {
        Vec3 scale = object->transform().localScale();
        scale.z = z;
        object->transform().SetLocalScale(scale);
    }
}

}  // namespace

void WallActor::Awake() {
    TandorActor::Awake();
    autoTileMaterial = gameObject().GetComponent<AutoTileMaterial>();
    if (SceneObject* top = TopCylinder.get()) {
        startTopCylinderYPosition = top->transform().localPosition().y;
    }
    if (SceneObject* container = DistanceContainer.get()) {
        container->SetActive(false);
    }
    if (platform::Text* debug = DebugLabel.get()) {
        debug->SetText(Veranto::Extensions::SceneExtensions::ToText(transform().position()));
    }
    FitHeightPlane(gameObject());
}

void WallActor::Update() {
    if (IsAimingWall) {
        if (AutoTileMaterial* tiling = autoTileMaterial.get()) {
            tiling->UpdateTiling();
        }
    }
}

void WallActor::SetDistance(float distance, const Transform& previousCorner) {
    const Vec3 end = previousCorner.position();
    const Vec3 own = transform().position();
    const Vec3 start{own.x, end.y, own.z};
    StretchQuad(start, end, HeightSet > 0.0f ? HeightSet : WALL_SIZE, &previousCorner);

    if (distance > 0.0f) {
        if (platform::Text* label = DistanceLabel.get()) {
            label->SetText(DistanceConverter::FormatDistance(GetCaptureConfig(), distance));
        }
        // Undoes the wall's stretch, so the label keeps its size whatever the length.
        if (SceneObject* container = DistanceContainer.get()) {
            Vec3 scale = container->transform().localScale();
            scale.x = 1.0f / distance;
            container->transform().SetLocalScale(scale);
        }
    }
    // Placed walls are stretched once and never refreshed per frame: tile them now.
    if (AutoTileMaterial* tiling = autoTileMaterial.get()) {
        tiling->UpdateTiling();
    }
    if (platform::Text* debug = DebugLabel.get()) {
        debug->SetText(Veranto::Extensions::SceneExtensions::ToText(transform().position()));
    }
    FitHeightPlane(gameObject());
}

void WallActor::OnWallSet() {
    if (SceneObject* container = DistanceContainer.get()) {
        container->SetActive(true);
    }
}

void WallActor::SetHeight(float height) {
    if (!std::isfinite(height) || height <= 0.0f) {
        player().LogError("WallActor: refused height " + std::to_string(height));
        return;
    }
    SceneObject* pivot = SetHeightPivot.get();
    if (pivot == nullptr) {
        player().LogError("WallActor: no height pivot on " + name());
        return;
    }
    const Vec3 scale = transform().localScale();
    ScaleAround(transform(), pivot->transform(), {scale.x, height, scale.z});

    // The cylinders' local z runs along the wall's height: dividing by it keeps their
    // thickness.
    SetLocalZScale(TopCylinder.get(), CylinderZSize / height);
    SetLocalZScale(BottomCylinder.get(), CylinderZSize / height);
    if (SceneObject* top = TopCylinder.get()) {
        Vec3 local = top->transform().localPosition();
        local.y = startTopCylinderYPosition *
                  (height > kRaisedTopCylinderHeight ? kRaisedTopCylinderFactor : 1.0f);
        top->transform().SetLocalPosition(local);
    }
    HeightSet = height;
    FitHeightPlane(gameObject());
}

void WallActor::EnableSetHeightMode() {
    gameObject().SetActive(true);
    if (platform::Renderer* top = TopCylinderRenderer.get()) {
        top->SetMaterial(GreenMaterial);
    }
}

void WallActor::DisableSetHeightMode() {
    SetHeight(WALL_SIZE);
    if (platform::Renderer* top = TopCylinderRenderer.get()) {
        top->SetMaterial(std::make_shared<platform::Material>(kPlainShader));
    }
}

}  // namespace orrin
