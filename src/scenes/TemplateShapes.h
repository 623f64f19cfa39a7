#pragma once

#include <memory>

#include "platform/math/Color.h"

namespace orrin::platform {
class Material;
class Mesh;
class MeshRenderer;
class SceneObject;
}  // namespace orrin::platform

namespace orrin {

// The meshes and materials the capture templates are made of, and the one step of giving an
// object a mesh to show. Sizes are in the object's local units; every mesh is centred on its
// origin unless said otherwise.
class TemplateShapes {
public:
    // A box of the given full size.
    static std::shared_ptr<platform::Mesh> Box(float sizeX, float sizeY, float sizeZ);
    // A unit square in the local x-y plane (x and y in [-0.5, 0.5]), facing -z.
    static std::shared_ptr<platform::Mesh> Quad();
    // A unit square in the local x-z plane, facing up.
    static std::shared_ptr<platform::Mesh> Plane();
    // A flat disc of the given diameter in the local x-z plane, facing up.
    static std::shared_ptr<platform::Mesh> Disc(float diameter);
    // A many-sided rod along local x, one unit long and one unit across.
    static std::shared_ptr<platform::Mesh> RodAlongX();
    // A cone with its tip at the origin opening upwards, one unit high and one unit across.
    static std::shared_ptr<platform::Mesh> Cone();
    // A flat plus sign and a flat right-angle mark, one unit across, in the x-z plane.
    static std::shared_ptr<platform::Mesh> Cross();
    static std::shared_ptr<platform::Mesh> RightAngle();

    static std::shared_ptr<platform::Material> Colored(platform::Color color);

    // Adds a mesh holder and a renderer showing `mesh` with `material`.
    static platform::MeshRenderer& ShowMesh(platform::SceneObject& object,
                                            std::shared_ptr<platform::Mesh> mesh,
                                            std::shared_ptr<platform::Material> material);
};

}  // namespace orrin
