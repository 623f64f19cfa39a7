#pragma once

#include <cstdint>
#include <string_view>

namespace orrin::platform {

// The scene's layer table: numbers 0 to 31, the ones the module names by name. Layer 12 holds a
// wall while a detection request is out, so that raycasts can tell it from the other walls.
class Layers {
public:
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kUi = 5;
    static constexpr int kWallHeightPlane = 8;
    static constexpr int kDetectedObject = 9;
    static constexpr int kAiDetectedCorner = 10;
    static constexpr int kArWallPlane = 11;
    static constexpr int kWallUnderDetection = 12;
    static constexpr int kArPlane = 13;
    static constexpr int kCount = 32;

    // -1 for a name the table does not hold.
    static int NameToLayer(std::string_view name);
    // "" for a number without a name.
    static std::string_view LayerToName(int layer);
    // The mask of one layer by number; 0 for a number out of range.
    static constexpr uint32_t Mask(int layer) {
        return layer >= 0 && layer < kCount ? (uint32_t{1} << layer) : 0u;
    }
    // The mask of a layer by name; 0 for an unknown name.
    static uint32_t MaskOf(std::string_view name) { return Mask(NameToLayer(name)); }
};

}  // namespace orrin::platform
