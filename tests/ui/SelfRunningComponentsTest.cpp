/*
 * Checks components that act from the frame loop without being called: a label that turns, a
 * marker that spins, pulses and changes colour, and a setter for the application's frame rate.
 * Each test adds the component to a fresh object, advances time by fixed steps and compares the
 * transform, material or global rate with values worked out from the elapsed time.
 */
#include <gtest/gtest.h>

#include "platform/input/Application.h"
#include "platform/math/Color.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "support/EngineFixture.h"
#include "ui/RotatingLabel.h"
#include "ui/SetTargetFramerate.h"
#include "ui/VeryVisibleObject.h"

namespace orrin {
namespace {

class SelfRunningComponentsTest : public testing::EngineFixture {};

TEST_F(SelfRunningComponentsTest, RotatingLabelTurnsTenDegreesASecondAboutTheVertical) {
    platform::SceneObject& label = scene().CreateObject("DistanceLabel");
    // The label starts tilted and turned, so the test also shows that the tilt survives: 4 frames
    // of 0.5 seconds at 10 degrees a second take y from 30 to 50.
    label.transform().SetEulerAngles({20.0f, 30.0f, 0.0f});
    label.AddComponent<RotatingLabel>();
    Frames(4, 0.5f);
    const platform::Vec3 angles = label.transform().eulerAngles();
    EXPECT_NEAR(angles.x, 20.0f, 1e-3f);
    EXPECT_NEAR(angles.y, 50.0f, 1e-3f);
    EXPECT_NEAR(angles.z, 0.0f, 1e-3f);
}

TEST_F(SelfRunningComponentsTest, VeryVisibleObjectSpinsBreathesAndShiftsColour) {
    platform::SceneObject& marker = scene().CreateObject("Marker");
    auto& renderer = marker.AddComponent<platform::MeshRenderer>();
    marker.AddComponent<VeryVisibleObject>();  // default 100 degrees a second

    // First half turn: it grows by a tenth of the frame time each frame.
    Frame(0.5f);
    // Half a second at 100 degrees a second gives 50 degrees, and the scale becomes 1 + 0.1 * 0.5
    // = 1.05. The colour crosses from red to blue in one second, so it is half way.
    EXPECT_NEAR(marker.transform().eulerAngles().y, 50.0f, 1e-3f);
    EXPECT_NEAR(marker.transform().localScale().x, 1.05f, 1e-5f);
    EXPECT_EQ(renderer.material()->GetColor("_Color"),
              platform::Color::Lerp(platform::Color::red(), platform::Color::blue(), 0.5f));
    Frame(0.5f);
    EXPECT_EQ(renderer.material()->GetColor("_Color"), platform::Color::blue());
    Frame(0.5f);
    EXPECT_EQ(renderer.material()->GetColor("_Color"),
              platform::Color::Lerp(platform::Color::red(), platform::Color::blue(), 0.5f));
    Frame(0.5f);
    EXPECT_EQ(renderer.material()->GetColor("_Color"), platform::Color::red());  // and back

    // Past 180 degrees it shrinks again.
    Frames(2, 0.5f);  // 300 degrees
    // The scale is read at 300 degrees so that the next frame, up to 350, lies wholly in the
    // shrinking half and does not pass 360. It then loses 0.1 * 0.5 = 0.05.
    const float scale = marker.transform().localScale().x;
    Frame(0.5f);  // 350 degrees
    EXPECT_NEAR(marker.transform().localScale().x, scale - 0.05f, 1e-5f);
}

TEST_F(SelfRunningComponentsTest, VeryVisibleObjectWithoutARendererOnlyMoves) {
    platform::SceneObject& marker = scene().CreateObject("Marker");
    marker.AddComponent<VeryVisibleObject>().RotationSpeed = 90.0f;
    Frame(1.0f);
    EXPECT_NEAR(marker.transform().eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_TRUE(bridge.errors.empty());
}

TEST_F(SelfRunningComponentsTest, TargetFrameRateAppliesWhenStartedAndWhenSet) {
    auto& setter = scene().CreateObject("FrameRate").AddComponent<SetTargetFramerate>();
    // Adding the component must leave the global rate alone; the 60 appears once the first frame
    // has run.
    EXPECT_EQ(platform::Application::targetFrameRate(), -1);  // not before its first frame
    Frame();
    EXPECT_EQ(platform::Application::targetFrameRate(), 60);
    setter.SetTargetFrameRate(30);
    EXPECT_EQ(setter.targetFrameRate(), 30);
    EXPECT_EQ(platform::Application::targetFrameRate(), 30);
    // Writing the field directly is followed by SetFrameRate, which passes the stored value on to
    // the application.
    setter.m_TargetFrameRate = 120;
    setter.SetFrameRate();
    EXPECT_EQ(platform::Application::targetFrameRate(), 120);
}

}  // namespace
}  // namespace orrin
