#pragma once

#include <memory>
#include <utility>

#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace orrin::platform {

// Holds the mesh that the MeshRenderer on the same object shows.
class MeshFilter : public Component {
    ORRIN_COMPONENT_TYPE(MeshFilter)

public:
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace orrin::platform
