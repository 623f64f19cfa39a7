/*
 * Registers the template for a proposed floor corner: one object that carries the actor, a
 * coloured disc and a sphere collider on the layer that raycasts look for. Mesh and material are
 * shared through DetectedCornerParts, and the root's scale alone sets the real size.
 */
#include "scenes/DetectedCornerTemplate.h"

#include <memory>
#include <string>

#include "actors/DetectedCornerActor.h"
#include "bridge/CaptureLayers.h"
#include "platform/math/Color.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/runtime/Player.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "scenes/PartsTemplate.h"
#include "scenes/TemplateShapes.h"

namespace orrin {

using platform::Scene;
using platform::SceneObject;
using platform::Transform;

namespace {

// The marker's radius, metres: the aim is "on" the proposal within it.
constexpr float kMarkerRadius = 0.25f;

struct DetectedCornerParts {
    // The argument is the diameter, so the disc has a radius of 1 and the root's scale of 0.25
    // makes it 0.25 m.
    std::shared_ptr<platform::Mesh> marker = TemplateShapes::Disc(2.0f);
    std::shared_ptr<platform::Material> color =
        TemplateShapes::Colored({0.03f, 0.68f, 0.92f, 0.8f});
};

SceneObject& Build(Scene& scene, Transform* parent, const DetectedCornerParts& parts) {
    SceneObject& root = scene.CreateObject(std::string(DetectedCornerTemplate::kName), parent);
    root.SetLayer(CaptureLayers::kAiDetectedCorner);
    root.transform().SetLocalScale(platform::Vec3::one() * kMarkerRadius);
    root.AddComponent<DetectedCornerActor>();
    TemplateShapes::ShowMesh(root, parts.marker, parts.color);
    // The same local radius as the disc, so the visible marker and the area that can be hit stay
    // equal at any uniform scale.
    root.AddComponent<platform::SphereCollider>().SetRadius(1.0f);
    return root;
}

}  // namespace

void DetectedCornerTemplate::Register(platform::Player& player) {
    RegisterPartsTemplate<DetectedCornerParts>(player, kName, &Build);
}

}  // namespace orrin
