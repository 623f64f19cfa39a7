#pragma once

#include "platform/render/Renderer.h"

namespace orrin::platform {

// Shows the mesh of the MeshFilter on the same object with its material.
class MeshRenderer : public Renderer {
    ORRIN_COMPONENT_TYPE(MeshRenderer)
};

}  // namespace orrin::platform
