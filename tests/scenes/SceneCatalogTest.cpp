#include "scenes/SceneCatalog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "bridge/CaptureLayers.h"
#include "bridge/HostInterfaceService.h"
#include "bridge/NativeInterface.h"
#include "depth/DepthToColorShader.h"
#include "platform/render/Graphics.h"
#include "platform/scene/Layers.h"
#include "support/EngineFixture.h"
#include "support/RecordingNativeInterface.h"

namespace orrin {
namespace {

using platform::Layers;

class SceneCatalogTest : public testing::EngineFixture {};

// What the module names in the platform and the host interface its components share are in
// place once the catalogue is registered, before any scene is built.
TEST_F(SceneCatalogTest, RegisteringNamesTheCaptureLayersTheDepthShaderAndTheHost) {
    HostInterfaceService::Set(player, std::make_shared<testing::RecordingNativeInterface>());
    SceneCatalog::RegisterAll(player);

    struct Case {
        std::string_view name;
        int layer;
    };
    const Case cases[] = {
        {"WallHeightPlane", CaptureLayers::kWallHeightPlane},
        {"DetectedObject", CaptureLayers::kDetectedObject},
        {"AiDetectedCorner", CaptureLayers::kAiDetectedCorner},
        {"ArWallPlane", CaptureLayers::kArWallPlane},
        {"ArPlane", CaptureLayers::kArPlane},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Layers::NameToLayer(c.name), c.layer);
    }
    EXPECT_EQ(Layers::LayerToName(CaptureLayers::kWallUnderDetection), "");
    EXPECT_EQ(platform::Graphics::FindShader(DepthToColorShader::kName),
              platform::Graphics::ShaderProgram::DepthToGray);
    EXPECT_NE(dynamic_cast<NativeInterface*>(HostInterfaceService::Get(player).get()), nullptr);

    // A second module in the process names the same layers again without a word.
    SceneCatalog::RegisterAll(player);
    EXPECT_TRUE(bridge.errors.empty());
}

}  // namespace
}  // namespace orrin
