/*
 * Registers the template for a small white cube that marks a point. The object has only a mesh and
 * a material, both shared through FeaturePointParts, so making many markers adds no new geometry.
 */
#include "scenes/FeaturePointTemplate.h"

#include <memory>
#include <string>

#include "platform/math/Color.h"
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

constexpr float kMarkerSize = 0.01f;  // metres

struct FeaturePointParts {
    // The size is built into the mesh and the root's scale is left alone, so a marker is 1 cm wide
    // unless its parent is scaled.
    std::shared_ptr<platform::Mesh> box =
        TemplateShapes::Box(kMarkerSize, kMarkerSize, kMarkerSize);
    std::shared_ptr<platform::Material> color = TemplateShapes::Colored(platform::Color::white());
};

SceneObject& Build(Scene& scene, Transform* parent, const FeaturePointParts& parts) {
    SceneObject& root = scene.CreateObject(std::string(FeaturePointTemplate::kName), parent);
    TemplateShapes::ShowMesh(root, parts.box, parts.color);
    return root;
}

}  // namespace

void FeaturePointTemplate::Register(platform::Player& player) {
    RegisterPartsTemplate<FeaturePointParts>(player, kName, &Build);
}

}  // namespace orrin
