/*
 * Checks how a material's texture scale is derived from its object's x scale, when the object
 * wakes and on later frames. Each tiled object is built inactive, given its settings and then
 * activated, and the result is read back from the renderer's material. The refresh on later frames
 * depends on a flag, and a component without a renderer has to stay silent.
 */
#include "actors/AutoTileMaterial.h"

#include <gtest/gtest.h>

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "support/EngineFixture.h"

namespace orrin {
namespace {

using platform::SceneObject;
using platform::Vec2;

class AutoTileMaterialTest : public testing::EngineFixture {
protected:
    // A tiled object of the given x scale, its component wired as a template wires it.
    AutoTileMaterial& Tiled(float scaleX) {
        SceneObject& object = scene().CreateObject("tiled");
        // Inactive while it is put together, so that the settings a test makes afterwards are in
        // place when activation triggers the first tiling.
        object.SetActive(false);
        object.transform().SetLocalScale({scaleX, 1.0f, 1.0f});
        renderer = &object.AddComponent<platform::MeshRenderer>();
        auto& tiling = object.AddComponent<AutoTileMaterial>();
        tiling.Renderer = renderer;
        return tiling;
    }
    Vec2 Tiling() const { return renderer->material()->GetTextureScale("_MainTex"); }

    // Null until Tiled() has run, so Tiling() may only be called after it.
    platform::MeshRenderer* renderer = nullptr;
};

struct TilingCase {
    const char* name;
    float multiplier;
    float scaleX;
    bool planeGrid;
    bool scaleYToo;
    Vec2 expected;
};

class TilingTest : public AutoTileMaterialTest, public ::testing::WithParamInterface<TilingCase> {};

TEST_P(TilingTest, TilesFollowTheXScale) {
    const TilingCase& c = GetParam();
    AutoTileMaterial& tiling = Tiled(c.scaleX);
    tiling.ScaleXMultiplier = c.multiplier;
    tiling.IsPlaneGrid = c.planeGrid;
    tiling.ShouldScaleOnYToo = c.scaleYToo;

    tiling.gameObject().SetActive(true);  // tiles when created

    EXPECT_NEAR(Tiling().x, c.expected.x, 1e-4f);
    EXPECT_NEAR(Tiling().y, c.expected.y, 1e-4f);
}

// Off a plane grid the tiling is multiplier times x scale, 0.1 × 4 = 0.4, and y stays 1 unless it
// is to follow. It then takes the x result, although the object's own y scale is 1. The imperial
// grid comes to about 43.7.
INSTANTIATE_TEST_SUITE_P(
    Settings, TilingTest,
    ::testing::Values(TilingCase{"Wall", 0.1f, 4.0f, false, false, {0.4f, 1.0f}},
                      TilingCase{"WallTiledBothWays", 0.1f, 4.0f, false, true, {0.4f, 0.4f}},
                      // 0.05 × 60 / 5 = 0.6 tiles per unit, times 60.
                      TilingCase{"PlaneGrid", 0.05f, 60.0f, true, true, {36.0f, 36.0f}},
                      TilingCase{"PlaneGridImperial",
                                 0.041f,
                                 73.0f,
                                 true,
                                 true,
                                 {0.041f * 73.0f / 5.0f * 73.0f, 0.041f * 73.0f / 5.0f * 73.0f}}),
    [](const ::testing::TestParamInfo<TilingCase>& info) { return info.param.name; });

TEST_F(AutoTileMaterialTest, RefreshesEachFrameOnlyWhenAsked) {
    AutoTileMaterial& tiling = Tiled(2.0f);
    tiling.gameObject().SetActive(true);
    tiling.transform().SetLocalScale({5.0f, 1.0f, 1.0f});
    // The scale is now 5, but without EnableUpdate the frame leaves the tiling at 0.1 × 2 = 0.2.
    // The same frame with the flag set gives 0.1 × 5 = 0.5.
    Frame();
    EXPECT_NEAR(Tiling().x, 0.2f, 1e-5f);

    tiling.EnableUpdate = true;
    Frame();
    EXPECT_NEAR(Tiling().x, 0.5f, 1e-5f);
}

TEST_F(AutoTileMaterialTest, WithoutRendererNothingHappens) {
    SceneObject& object = scene().CreateObject("bare");
    auto& tiling = object.AddComponent<AutoTileMaterial>();
    tiling.EnableUpdate = true;
    Frame();
    // The direct call has to cope with the missing renderer just as the frame's own refresh did.
    tiling.UpdateTiling();
    EXPECT_TRUE(bridge.errors.empty());
}

}  // namespace
}  // namespace orrin
