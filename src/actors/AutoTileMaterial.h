#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace orrin::platform {
class Renderer;
}

namespace orrin {

// Keeps a texture's tiling in step with its object's x scale, so a stretched wall or a grown
// grid shows tiles of a steady size instead of one stretched picture.
class AutoTileMaterial : public platform::Component {
    ORRIN_COMPONENT_TYPE(AutoTileMaterial)

public:
    // Whose material's main texture is tiled.
    platform::Ref<platform::Renderer> Renderer;
    // Tiles per unit of x scale.
    float ScaleXMultiplier = 0.1f;
    // Refresh the tiling every frame.
    bool EnableUpdate = false;
    // Tile y like x; otherwise y keeps a single tile.
    bool ShouldScaleOnYToo = false;
    // A plane grid: the multiplier itself grows with the x scale, so far cells are coarser.
    bool IsPlaneGrid = false;

    void UpdateTiling();

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace orrin
