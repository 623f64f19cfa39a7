/*
 * Gives the capture layers their names in the platform's table, walking a fixed list of number and
 * name pairs. A refused name is logged and the loop goes on, so one clash does not cost the other
 * layers their names.
 */
#include "bridge/CaptureLayers.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "platform/runtime/Player.h"
#include "platform/scene/Layers.h"

namespace orrin {

namespace {
// Keep the size equal to the number of rows: a larger one would add a pair of layer 0 and an empty
// name.
constexpr std::array<std::pair<int, std::string_view>, 5> kNames{{
    {CaptureLayers::kWallHeightPlane, "WallHeightPlane"},
    {CaptureLayers::kDetectedObject, "DetectedObject"},
    {CaptureLayers::kAiDetectedCorner, "AiDetectedCorner"},
    {CaptureLayers::kArWallPlane, "ArWallPlane"},
    {CaptureLayers::kArPlane, "ArPlane"},
}};
}  // namespace

void CaptureLayers::Register(platform::Player& player) {
    for (const auto& [layer, name] : kNames) {
        if (!platform::Layers::Register(layer, name)) {
            player.LogError("CaptureLayers: layer " + std::to_string(layer) + " cannot be named " +
                            std::string(name));
        }
    }
}

}  // namespace orrin
