/*
 * Registers the template from which corner poles are made. Build creates the root with its
 * CornerActor, hangs the aiming aids under it and stores each part the actor works with in the
 * actor's fields. Meshes and materials come from one CornerParts shared by the corners of a
 * registration, while scene objects are made anew for each corner. Child positions are in the
 * root's squeezed local units, so an offset has to be multiplied by the pole's scale to get
 * metres. The aids start hidden, and only the pole itself is visible at first.
 */
#include "scenes/CornerTemplate.h"

#include <memory>
#include <string>

#include "actors/AutoTileMaterial.h"
#include "actors/CornerActor.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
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

// These scale the pole mesh, 0.5 by 2 by 0.5 units, to 0.025 m wide and 0.5 m tall. Children
// inherit them, so a change here resizes every aid as well.
constexpr float kPoleWidthScale = 0.05f;
constexpr float kPoleHeightScale = 0.25f;
constexpr float kFootY = -1.0f;
// The grid as SetAimPosition sizes it for the shortest distance (3 m).
constexpr float kStartGridScale = 60.0f;
// In local units: 2 times the root's 0.05 puts the cross 0.1 m from the pivot.
constexpr float kCrossOffsetZ = 2.0f;

// What every corner shares: meshes and materials, made once per registration.
struct CornerParts {
    std::shared_ptr<Mesh> pole = TemplateShapes::Box(0.5f, 2.0f, 0.5f);
    std::shared_ptr<Mesh> disc = TemplateShapes::Disc(1.0f);
    std::shared_ptr<Mesh> grid = TemplateShapes::Plane();
    std::shared_ptr<Mesh> cross = TemplateShapes::Cross();
    std::shared_ptr<Mesh> rightAngle = TemplateShapes::RightAngle();
    std::shared_ptr<Mesh> cone = TemplateShapes::Cone();
    std::shared_ptr<Material> green = TemplateShapes::Colored({0.2f, 0.85f, 0.4f, 1.0f});
    std::shared_ptr<Material> red = TemplateShapes::Colored({0.9f, 0.2f, 0.2f, 1.0f});
    std::shared_ptr<Material> white = TemplateShapes::Colored(Color::white());
    std::shared_ptr<Material> door = TemplateShapes::Colored({1.0f, 0.6f, 0.1f, 1.0f});
    std::shared_ptr<Material> ripple = TemplateShapes::Colored({1.0f, 1.0f, 1.0f, 0.4f});
    std::shared_ptr<Material> gridLines = TemplateShapes::Colored({1.0f, 1.0f, 1.0f, 0.6f});
    std::shared_ptr<Material> coneColor = TemplateShapes::Colored({0.03f, 0.68f, 0.92f, 0.3f});
};

SceneObject& Child(Scene& scene, SceneObject& parent, std::string name, Vec3 localPosition) {
    SceneObject& child = scene.CreateObject(std::move(name), &parent.transform());
    child.transform().SetLocalPosition(localPosition);
    return child;
}

// The direction pivot on the floor: grid, cross, right-angle mark and distance label.
void BuildAimPivot(Scene& scene, SceneObject& root, CornerActor& actor, const CornerParts& parts) {
    // The pivot sits at the pole's foot, 1 times 0.25 or 0.25 m below the root's origin. Its
    // children turn with it, so the aids keep their places relative to one another.
    SceneObject& pivot = Child(scene, root, "AimPivot", {0.0f, kFootY, 0.0f});
    actor.AimPivot = &pivot;

    SceneObject& grid =
        Child(scene, pivot, "TheGrid", {kStartGridScale * 0.5f, 0.0f, kStartGridScale * 0.5f});
    grid.transform().SetLocalScale(Vec3::one() * kStartGridScale);
    auto& tiling = grid.AddComponent<AutoTileMaterial>();
    tiling.Renderer = &TemplateShapes::ShowMesh(grid, parts.grid, parts.gridLines);
    tiling.IsPlaneGrid = true;
    tiling.ShouldScaleOnYToo = true;
    actor.TheGrid = &grid;
    actor.TheGridMaterial = &tiling;

    SceneObject& cross = Child(scene, pivot, "Cross", {0.0f, 0.0f, kCrossOffsetZ});
    actor.Cross = &cross;
    actor.CrossRenderer = &TemplateShapes::ShowMesh(cross, parts.cross, parts.green);

    SceneObject& rightAngle = Child(scene, pivot, "RightAngle", Vec3::zero());
    actor.RightAngleRenderer = &TemplateShapes::ShowMesh(rightAngle, parts.rightAngle, parts.green);

    SceneObject& label = Child(scene, pivot, "DistanceLabel", {0.0f, 1.0f, kCrossOffsetZ});
    auto& text = label.AddComponent<platform::Text>();
    text.SetAlignment(platform::TextAlignment::Center);
    text.SetColor(Color::white());
    actor.DistanceLabel = &text;
}

SceneObject& Build(Scene& scene, Transform* parent, const CornerParts& parts) {
    SceneObject& root = scene.CreateObject(std::string(CornerTemplate::kName), parent);
    root.transform().SetLocalScale({kPoleWidthScale, kPoleHeightScale, kPoleWidthScale});
    auto& actor = root.AddComponent<CornerActor>();
    actor.CornerRenderer = &TemplateShapes::ShowMesh(root, parts.pole, parts.green);
    // These are the shared instances, not copies for this corner: recolouring one would reach the
    // other corners that hold it. Assign another material to change a single corner.
    actor.GreenMaterial = parts.green;
    actor.RedMaterial = parts.red;
    actor.WhiteMaterial = parts.white;
    actor.DoorMaterial = parts.door;

    actor.SetHeightPivot = &Child(scene, root, "SetHeightPivot", {0.0f, kFootY, 0.0f});

    SceneObject& ripple = Child(scene, root, "RippleAim", {0.0f, kFootY, 0.0f});
    TemplateShapes::ShowMesh(ripple, parts.disc, parts.ripple);
    ripple.SetActive(false);
    actor.RippleAim = &ripple;

    BuildAimPivot(scene, root, actor, parts);
    // Must follow BuildAimPivot, which sets the field. Hiding the pivot hides the grid, cross,
    // right-angle mark and label with it.
    actor.AimPivot->SetActive(false);

    // The pole's top is at local y 1, so 1.5 puts the label half a unit, 0.125 m, above it.
    SceneObject& debug = Child(scene, root, "DebugContainer", {0.0f, 1.5f, 0.0f});
    actor.DebugLabel =
        &Child(scene, debug, "DebugLabel", Vec3::zero()).AddComponent<platform::Text>();
    debug.SetActive(false);
    actor.DebugContainer = &debug;

    SceneObject& conePivot = Child(scene, root, "SensorConePivot", {0.0f, kFootY, 0.0f});
    TemplateShapes::ShowMesh(Child(scene, conePivot, "SensorCone", Vec3::zero()), parts.cone,
                             parts.coneColor);
    conePivot.SetActive(false);
    actor.SensorConePivot = &conePivot;

    SceneObject& lidarShow = Child(scene, root, "LidarShowAnimation", {0.0f, kFootY, 0.0f});
    auto& particles = lidarShow.AddComponent<platform::ParticleSystem>();
    // The effect runs once per start instead of repeating. Nothing starts it here.
    particles.loop = false;
    actor.LidarShowAnimation = &particles;
    return root;
}

}  // namespace

void CornerTemplate::Register(platform::Player& player) {
    RegisterPartsTemplate<CornerParts>(player, kName, &Build);
}

}  // namespace orrin
