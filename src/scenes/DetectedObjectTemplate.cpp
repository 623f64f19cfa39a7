#include "scenes/DetectedObjectTemplate.h"

#include <memory>
#include <string>

#include "actors/DetectedObjectActor.h"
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
#include "scenes/PartsTemplate.h"
#include "scenes/TemplateShapes.h"

namespace orrin {

using platform::Color;
using platform::Scene;
using platform::SceneObject;
using platform::Transform;
using platform::Vec3;

namespace {

// The box's thickness off the wall, metres; width and height come from the drawn points.
constexpr float kBoxDepth = 0.02f;
// The plates sit just outside the box's faces.
constexpr float kPlateOffsetZ = 0.51f;

struct DetectedObjectParts {
    std::shared_ptr<platform::Mesh> box = TemplateShapes::Box(1.0f, 1.0f, 1.0f);
    std::shared_ptr<platform::Mesh> plate = TemplateShapes::Quad();
    std::shared_ptr<platform::Material> boxColor =
        TemplateShapes::Colored({1.0f, 1.0f, 1.0f, 0.5f});
    std::shared_ptr<platform::Material> plateColor = TemplateShapes::Colored(Color::white());
    std::shared_ptr<platform::Material> iconColor = TemplateShapes::Colored(Color::white());
    std::shared_ptr<platform::Material> pendingColor = TemplateShapes::Colored(Color::gray());
};

SceneObject& Child(Scene& scene, SceneObject& parent, std::string name) {
    return scene.CreateObject(std::move(name), &parent.transform());
}

// One face's symbol plate: background, frame, symbol and the not-yet-confirmed marker.
// The references of one face's set on the actor.
struct IconSet {
    platform::Ref<SceneObject>* background;
    platform::Ref<platform::Renderer>* container;
    platform::Ref<SceneObject>* icon;
    platform::Ref<platform::Renderer>* iconRenderer;
    platform::Ref<SceneObject>* pending;
};

void BuildIconSet(Scene& scene, SceneObject& root, const std::string& prefix, float z,
                  float turnDegrees, const DetectedObjectParts& parts, const IconSet& set) {
    SceneObject& background = Child(scene, root, prefix + "ObjectIconBackground");
    background.transform().SetLocalPosition({0.0f, 0.0f, z});
    background.transform().SetLocalRotation(platform::Quat::Euler(0.0f, turnDegrees, 0.0f));
    TemplateShapes::ShowMesh(background, parts.plate, parts.plateColor);
    *set.background = &background;

    SceneObject& container = Child(scene, background, prefix + "ObjectIconContainer");
    *set.container = &TemplateShapes::ShowMesh(container, parts.plate, parts.plateColor);
    SceneObject& icon = Child(scene, container, prefix + "ObjectIcon");
    *set.iconRenderer = &TemplateShapes::ShowMesh(icon, parts.plate, parts.iconColor);
    *set.icon = &icon;
    icon.SetActive(false);
    SceneObject& pending = Child(scene, container, prefix + "NotConfirmedIcon");
    TemplateShapes::ShowMesh(pending, parts.plate, parts.pendingColor);
    *set.pending = &pending;
    background.SetActive(false);
}

SceneObject& Build(Scene& scene, Transform* parent, const DetectedObjectParts& parts) {
    SceneObject& root = scene.CreateObject(std::string(DetectedObjectTemplate::kName), parent);
    root.SetLayer(CaptureLayers::kDetectedObject);
    root.transform().SetLocalScale({1.0f, 1.0f, kBoxDepth});
    auto& actor = root.AddComponent<DetectedObjectActor>();
    // One box shows on both faces of the wall; the second box of the pair is left out.
    actor.CubeRenderer = &TemplateShapes::ShowMesh(root, parts.box, parts.boxColor);
    root.AddComponent<platform::BoxCollider>();
    BuildIconSet(scene, root, "", -kPlateOffsetZ, 0.0f, parts,
                 {&actor.ObjectIconBackground, &actor.ObjectIconContainerRenderer,
                  &actor.ObjectIcon, &actor.ObjectIconRenderer, &actor.NotConfirmedIcon});
    BuildIconSet(
        scene, root, "Second", kPlateOffsetZ, 180.0f, parts,
        {&actor.SecondObjectIconBackground, &actor.SecondObjectIconContainerRenderer,
         &actor.SecondObjectIcon, &actor.SecondObjectIconRenderer, &actor.SecondNotConfirmedIcon});
    return root;
}

}  // namespace

void DetectedObjectTemplate::Register(platform::Player& player) {
    RegisterPartsTemplate<DetectedObjectParts>(player, kName, &Build);
}

}  // namespace orrin
