/*
 * Builds a wall as a translucent quad with a rod along its top and foot, a box collider, a
 * distance label and a debug label. Registration makes one WallParts, and each Build call takes
 * its meshes and materials from it. Build attaches the WallActor to the root early, then creates
 * the children and stores pointers to them in the actor's fields. Child positions are in the
 * root's units, so its vertical scale stretches them too.
 */
#include "scenes/WallTemplate.h"

#include <memory>
#include <string>

#include "actors/AutoTileMaterial.h"
#include "actors/WallActor.h"
#include "bridge/CaptureLayers.h"
#include "platform/math/Color.h"
#include "platform/math/Quat.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Player.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "scenes/PartsTemplate.h"
#include "scenes/TemplateShapes.h"

namespace orrin {

using platform::Color;
using platform::Material;
using platform::Mesh;
using platform::Scene;
using platform::SceneObject;
using platform::Transform;
using platform::Vec3;

namespace {

constexpr float kTopY = 0.5f;
constexpr float kFootY = -0.5f;
// Just in front of the quad, so the label is not hidden in it.
constexpr float kLabelOffsetZ = -0.01f;

// The initialisers run once, at registration. Copies see the struct as const, but that covers the
// pointers and not the meshes and materials behind them, which other walls are built from as well.
struct WallParts {
    std::shared_ptr<Mesh> quad = TemplateShapes::Quad();
    std::shared_ptr<Mesh> rod = TemplateShapes::RodAlongX();
    std::shared_ptr<Material> surface = TemplateShapes::Colored({0.03f, 0.68f, 0.92f, 0.45f});
    std::shared_ptr<Material> edge = TemplateShapes::Colored(Color::white());
    std::shared_ptr<Material> green = TemplateShapes::Colored({0.2f, 0.85f, 0.4f, 1.0f});
};

// The position is relative to `parent` and is scaled with it: y = 0.5 under the root is the wall's
// top edge at any height.
SceneObject& Child(Scene& scene, SceneObject& parent, std::string name, Vec3 localPosition) {
    SceneObject& child = scene.CreateObject(std::move(name), &parent.transform());
    child.transform().SetLocalPosition(localPosition);
    return child;
}

// A rod along the wall's edge. Its local z is turned onto the wall's up, which is the axis the
// actor rescales to keep the rod as thick as CylinderZSize whatever the wall's height.
SceneObject& EdgeRod(Scene& scene, SceneObject& wall, std::string name, float y, float thickness,
                     const WallParts& parts) {
    SceneObject& rod = Child(scene, wall, std::move(name), {0.0f, y, 0.0f});
    rod.transform().SetLocalRotation(platform::Quat::Euler(-90.0f, 0.0f, 0.0f));
    // After the turn, local y points across the wall, where the root's scale is 1, and local z
    // points up, where it is WALL_SIZE. Dividing by WALL_SIZE cancels that stretch: if it were
    // 0.5, a thickness of 0.02 would become 0.04 here and 0.02 again in the wall.
    rod.transform().SetLocalScale({1.0f, thickness, thickness / WallActor::WALL_SIZE});
    TemplateShapes::ShowMesh(rod, parts.rod, parts.edge);
    return rod;
}

SceneObject& Build(Scene& scene, Transform* parent, const WallParts& parts) {
    SceneObject& root = scene.CreateObject(std::string(WallTemplate::kName), parent);
    root.SetLayer(CaptureLayers::kWallHeightPlane);
    root.transform().SetLocalScale({1.0f, WallActor::WALL_SIZE, 1.0f});
    auto& tiling = root.AddComponent<AutoTileMaterial>();
    // ShowMesh returns the renderer it added, so the tiling component works on the root's own
    // surface.
    tiling.Renderer = &TemplateShapes::ShowMesh(root, parts.quad, parts.surface);
    root.AddComponent<platform::BoxCollider>();
    // The actor must be attached before the rods are made, because their thickness is read from
    // its CylinderZSize.
    auto& actor = root.AddComponent<WallActor>();
    actor.GreenMaterial = parts.green;

    actor.SetHeightPivot = &Child(scene, root, "SetHeightPivot", {0.0f, kFootY, 0.0f});

    // The label has its own parent, so the actor can address the container and the text
    // separately.
    SceneObject& container = Child(scene, root, "DistanceContainer", {0.0f, 0.0f, kLabelOffsetZ});
    auto& length =
        Child(scene, container, "DistanceLabel", Vec3::zero()).AddComponent<platform::Text>();
    length.SetAlignment(platform::TextAlignment::Center);
    length.SetColor(Color::white());
    actor.DistanceContainer = &container;
    actor.DistanceLabel = &length;

    SceneObject& top = EdgeRod(scene, root, "TopCylinder", kTopY, actor.CylinderZSize, parts);
    actor.TopCylinder = &top;
    // Not null, because EdgeRod has already added a renderer through ShowMesh.
    actor.TopCylinderRenderer = top.GetComponent<platform::MeshRenderer>();
    actor.BottomCylinder =
        &EdgeRod(scene, root, "BottomCylinder", kFootY, actor.CylinderZSize, parts);

    // Sits at y = 0.7 in the root's units, which is a fifth of the wall's height above the top
    // edge.
    actor.DebugLabel = &Child(scene, root, "DebugLabel", {0.0f, kTopY + 0.2f, kLabelOffsetZ})
                            .AddComponent<platform::Text>();
    return root;
}

}  // namespace

void WallTemplate::Register(platform::Player& player) {
    RegisterPartsTemplate<WallParts>(player, kName, &Build);
}

}  // namespace orrin
