/*
 * Manages which material a renderer uses and answers where it is in the world and whether a camera
 * sees it. A flag records whether the held material is this renderer's private copy. Visibility
 * goes through the virtual bounds(), so a derived renderer with its own box is tested by that box.
 */
#include "platform/render/Renderer.h"

#include <cmath>
#include <utility>

#include "platform/render/Camera.h"
#include "platform/render/GeometryUtility.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/SceneObject.h"

namespace orrin::platform {

std::shared_ptr<Material> Renderer::material() {
    // Copies once per assignment; later calls return the same object, so edits made through it
    // persist.
    if (!ownsMaterial_) {
        material_ =
            material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
        ownsMaterial_ = true;
    }
    return material_;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownsMaterial_ = false;
}

Bounds Renderer::bounds() const {
    const MeshFilter* filter = gameObject().GetComponent<MeshFilter>();
    if (filter == nullptr || !filter->mesh()) {
        return {transform().position(), Vec3::zero()};
    }
    return LocalToWorld(filter->mesh()->bounds());
}

Bounds Renderer::LocalToWorld(const Bounds& local) const {
    // The box of the eight transformed corners: the centre moves with the matrix, and each world
    // half-extent is the sum of the local half-extents along the absolute matrix rows.
    const Matrix4x4 m = transform().localToWorldMatrix();
    const Vec3& e = local.extents;
    // A quarter turn about z has first row (0, -1, 0): extents (2, 1, 1) reach 1 along world x.
    // Without fabs the result would be -1.
    const auto reach = [&m, &e](int row) {
        return std::fabs(m.at(row, 0)) * e.x + std::fabs(m.at(row, 1)) * e.y +
               std::fabs(m.at(row, 2)) * e.z;
    };
    return {m.MultiplyPoint3x4(local.center), {reach(0), reach(1), reach(2)}};
}

bool Renderer::IsVisibleFrom(const Camera& camera) const {
    if (!isActiveAndEnabled()) {
        return false;
    }
    const auto planes = GeometryUtility::CalculateFrustumPlanes(camera);
    return GeometryUtility::TestPlanesAABB(planes, bounds());
}

}  // namespace orrin::platform
