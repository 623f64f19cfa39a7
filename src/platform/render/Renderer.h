#pragma once

#include <memory>

#include "platform/math/Bounds.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"

namespace orrin::platform {

class Camera;

// The part of an object that would be drawn: its material and where it is. Nothing is drawn;
// module code sets materials and asks what a camera sees, and tests read both.
class Renderer : public Component {
    ORRIN_COMPONENT_TYPE(Renderer)

public:
    // The renderer's own material. The first call after a material is assigned makes a copy of
    // it for this renderer alone (or a plain "Standard" material when none was assigned), so
    // changing it — its colour, say — never changes other renderers that share the assigned one.
    std::shared_ptr<Material> material();
    // Uses `material` from now on; the next material() copies it.
    void SetMaterial(std::shared_ptr<Material> material);
    // The material as assigned, or this renderer's own copy once material() has made it.
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material) { SetMaterial(std::move(material)); }

    // The world-space box around what would be drawn. This base uses the mesh of a MeshFilter
    // on the same object, through the object's localToWorldMatrix (so parents' scale and
    // rotation count); with no mesh it is a zero box at the object's position.
    virtual Bounds bounds() const;

    // True when the renderer is enabled on an active object and its bounds meet the camera's
    // view frustum (between the near and far planes); touching counts.
    bool IsVisibleFrom(const Camera& camera) const;

protected:
    // The box `local` (in the object's space) as a world-space box.
    Bounds LocalToWorld(const Bounds& local) const;

private:
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
};

}  // namespace orrin::platform
