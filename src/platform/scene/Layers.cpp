#include "platform/scene/Layers.h"

#include <array>
#include <utility>

namespace orrin::platform {

namespace {
constexpr std::array<std::pair<int, std::string_view>, 10> kNames{{
    {Layers::kDefault, "Default"},
    {1, "TransparentFX"},
    {Layers::kIgnoreRaycast, "Ignore Raycast"},
    {4, "Water"},
    {Layers::kUi, "UI"},
    {Layers::kWallHeightPlane, "WallHeightPlane"},
    {Layers::kDetectedObject, "DetectedObject"},
    {Layers::kAiDetectedCorner, "AiDetectedCorner"},
    {Layers::kArWallPlane, "ArWallPlane"},
    {Layers::kArPlane, "ArPlane"},
}};
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    for (const auto& [layer, layerName] : kNames) {
        if (layerName == name) {
            return layer;
        }
    }
    return -1;
}

std::string_view Layers::LayerToName(int layer) {
    for (const auto& [index, layerName] : kNames) {
        if (index == layer) {
            return layerName;
        }
    }
    return {};
}

}  // namespace orrin::platform
