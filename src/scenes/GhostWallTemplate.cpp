#include "scenes/GhostWallTemplate.h"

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

struct GhostWallParts {
    std::shared_ptr<platform::Mesh> quad = TemplateShapes::Quad();
    std::shared_ptr<platform::Material> clear = TemplateShapes::Colored(platform::Color::clear());
};

SceneObject& BuildGhostWall(Scene& scene, Transform* parent, const GhostWallParts& parts) {
    SceneObject& root = scene.CreateObject(std::string(GhostWallTemplate::kName), parent);
    TemplateShapes::ShowMesh(root, parts.quad, parts.clear);
    return root;
}

}  // namespace

void GhostWallTemplate::Register(platform::Player& player) {
    RegisterPartsTemplate<GhostWallParts>(player, kName, &BuildGhostWall);
}

}  // namespace orrin
