/*
 * Keeps one process-wide table of layer names, seeded with the built-in ones on first use.
 * Registration looks a name up before writing it, so a name never ends up on two layers and a
 * named layer keeps its name.
 */
#include "platform/scene/Layers.h"

#include <array>
#include <string>

namespace orrin::platform {

namespace {

using NameTable = std::array<std::string, Layers::kCount>;

NameTable BuiltInNames() {
    NameTable names;
    names[Layers::kDefault] = "Default";
    names[1] = "TransparentFX";
    names[Layers::kIgnoreRaycast] = "Ignore Raycast";
    names[4] = "Water";
    names[Layers::kUi] = "UI";
    return names;
}

// One table for the process, as an engine's project settings are: layer numbers mean the same in
// every scene and every player.
NameTable& Names() {
    static NameTable names = BuiltInNames();
    return names;
}

}  // namespace

bool Layers::Register(int layer, std::string_view name) {
    if (layer < 0 || layer >= kCount || name.empty()) {
        return false;
    }
    NameTable& names = Names();
    const int holder = NameToLayer(name);
    if (holder == layer) {
        return true;
    }
    // A name held elsewhere and an occupied slot both fail: Register(7, "Water") finds holder 4,
    // while Register(4, "Lava") finds slot 4 filled.
    if (holder >= 0 || !names[static_cast<std::size_t>(layer)].empty()) {
        return false;
    }
    names[static_cast<std::size_t>(layer)] = std::string(name);
    return true;
}

int Layers::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so an empty name would otherwise match the first free one.
    if (name.empty()) {
        return -1;
    }
    const NameTable& names = Names();
    for (int layer = 0; layer < kCount; ++layer) {
        if (names[static_cast<std::size_t>(layer)] == name) {
            return layer;
        }
    }
    return -1;
}

std::string_view Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) {
        return {};
    }
    return Names()[static_cast<std::size_t>(layer)];
}

}  // namespace orrin::platform
