#pragma once

#include <cstdint>
#include <string_view>

namespace orrin::platform {

// The scene's layer table: numbers 0 to 31. The table knows the engine's own layers; whoever builds
// scenes names the others before objects go onto them, so raycast masks can be written by name.
class Layers {
public:
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kUi = 5;
    static constexpr int kCount = 32;

    // Names `layer`. Naming a layer again with its own name is harmless, so scenes built more than
    // once can name their layers each time. False, and the table as it was, for a number out of
    // range, an empty name, a layer that has another name, or a name another layer has.
    static bool Register(int layer, std::string_view name);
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
