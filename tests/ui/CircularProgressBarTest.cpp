#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "bridge/CircularProgressBar3D.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "support/EngineFixture.h"
#include "ui/CircularProgressBar.h"

namespace orrin {
namespace {

class CircularProgressBarTest : public testing::EngineFixture {};

TEST_F(CircularProgressBarTest, RingFillIsTheProgress) {
    platform::SceneObject& object = scene().CreateObject("Ring");
    auto& image = object.AddComponent<platform::Image>();
    auto& ring = object.AddComponent<CircularProgressBar>();
    ring.FillingImage = &image;
    ring.SetProgress(0.25f);
    EXPECT_EQ(image.fillAmount(), 0.25f);
    // NaN is refused, so the fill stays at the 0.25 set before.
    ring.SetProgress(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(image.fillAmount(), 0.25f);
    EXPECT_EQ(bridge.errors.size(), 1u);
}

TEST_F(CircularProgressBarTest, ArcIsTheShareOfAFullTurn) {
    platform::SceneObject& object = scene().CreateObject("Ring3D");
    auto& renderer = object.AddComponent<platform::MeshRenderer>();
    auto shared = std::make_shared<platform::Material>("Orrin/Arc");
    renderer.SetSharedMaterial(shared);
    auto& ring = object.AddComponent<CircularProgressBar3D>();
    ring.Renderer = &renderer;
    struct Case {
        float current;
        float total;
        float degrees;
    };
    // The angle is current / total * 360, for example 1.5 / 3 * 360 = 180. The last row leaves 90
    // degrees in the material, which the zero-total check below relies on.
    const Case cases[] = {
        {0.0f, 3.0f, 0.0f}, {1.5f, 3.0f, 180.0f}, {3.0f, 3.0f, 360.0f}, {0.75f, 3.0f, 90.0f}};
    for (const Case& c : cases) {
        ring.SetProgress(c.current, c.total);
        EXPECT_FLOAT_EQ(renderer.material()->GetFloat("_Arc2"), c.degrees) << c.current;
    }
    EXPECT_EQ(shared->GetFloat("_Arc2"), 0.0f);  // the shared material is left alone

    // A total of zero gives no share to show, so the arc keeps its 90 degrees.
    ring.SetProgress(1.0f, 0.0f);
    EXPECT_FLOAT_EQ(renderer.material()->GetFloat("_Arc2"), 90.0f);
    EXPECT_EQ(bridge.errors.size(), 1u);
}

}  // namespace
}  // namespace orrin
