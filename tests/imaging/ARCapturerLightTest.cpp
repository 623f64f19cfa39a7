// The light level that the AR camera's frames report to the init step.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "ar/ArCameraManager.h"
#include "capture/CaptureProcessManager.h"
#include "imaging/ARCapturer.h"
#include "orrin/orrin.h"
#include "platform/scene/SceneObject.h"
#include "steps/ProcessInitManager.h"
#include "support/CaptureDriver.h"
#include "support/EngineFixture.h"
#include "support/StepBehind.h"
#include "support/TestHost.h"

namespace orrin {
namespace {

using testing::CaptureDriver;
using testing::TestHost;

class ARCapturerLightTest : public ::testing::Test {
protected:
    ARCapturerLightTest() {
        capture.OpenArCapture();
        capture.Frames(61);  // past the init step's first second, when warnings may show
    }

    void CameraFrame(std::optional<float> brightness) {
        orrin_camera_frame frame{};
        frame.has_brightness = brightness.has_value() ? 1 : 0;
        frame.average_brightness = brightness.value_or(0.0f);
        EXPECT_EQ(orrin_ar_camera_frame(host.module(), &frame), ORRIN_OK);
    }
    WarningType Warning() {
        return capture.Inside([] {
            return testing::StepBehind<ProcessInitManager>(
                       CaptureProcessManager::Instance()->ProcessInitManager)
                .currentWarning;
        });
    }

    // Must stay above capture: members are built in declaration order, and capture is constructed
    // from host.
    TestHost host;
    CaptureDriver capture{host};
};

TEST_F(ARCapturerLightTest, OnlyAMeasuredBrightnessAboveZeroAndBelowATenthIsTooDark) {
    struct Case {
        const char* name;
        std::optional<float> brightness;
        bool tooDark;
    };
    const Case cases[] = {
        {"not measured", std::nullopt, false},
        {"zero", 0.0f, false},
        {"a twentieth", 0.05f, true},
        // Compared in double precision: 0.1f is a little above a tenth, the float below it not.
        {"a tenth", 0.1f, false},
        {"just below a tenth", std::nextafter(0.1f, 0.0f), true},
        {"bright", 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from too dark, so that both answers change what the step shows.
        CameraFrame(0.05f);
        // An ASSERT, because a later NONE proves nothing unless the warning was showing first. A
        // failure here ends the whole test, not just this case.
        ASSERT_EQ(Warning(), WarningType::TOO_DARK);
        CameraFrame(c.brightness);
        EXPECT_EQ(Warning(), c.tooDark ? WarningType::TOO_DARK : WarningType::NONE);
    }
    EXPECT_TRUE(host.Errors().empty());
}

// The reading is 0.05 both times, which would show TOO_DARK if it got through. First the disabled
// capturer keeps it out, then the finished init step ignores it.
TEST_F(ARCapturerLightTest, ADisabledCapturerTakesNoFramesAndTheStepIgnoresThemOnceDone) {
    capture.Inside([] {
        platform::Player::Current()
            .FindObject("AR Camera")
            ->GetComponent<ARCapturer>()
            ->SetEnabled(false);
    });
    CameraFrame(0.05f);
    EXPECT_EQ(Warning(), WarningType::NONE);

    // Without switching the capturer back on, the last check would pass merely because no frame
    // arrives, and would say nothing about the step.
    capture.Inside([] {
        platform::Player::Current()
            .FindObject("AR Camera")
            ->GetComponent<ARCapturer>()
            ->SetEnabled(true);
    });
    capture.AddFloor();
    ASSERT_TRUE(capture.Capture().primaryPlane.has_value());
    CameraFrame(0.05f);
    EXPECT_EQ(Warning(), WarningType::NONE) << "the init step is over";
}

// The frame subscription follows the component's enabled state.
// The capturer on an AR camera, wired to an init step that stays asleep.
class ARCapturerSubscriptionTest : public testing::EngineFixture {
protected:
    ARCapturer& MakeCapturer(bool withCameraManager) {
        platform::SceneObject& stepObject = scene().CreateObject("ProcessInitManager");
        stepObject.SetActive(false);
        auto& step = stepObject.AddComponent<ProcessInitManager>();
        camera.SetActive(false);
        if (withCameraManager) {
            manager = &camera.AddComponent<ar::ArCameraManager>();
        }
        auto& capturer = camera.AddComponent<ARCapturer>();
        capturer.ProcessInitManager = &step;
        camera.SetActive(true);
        return capturer;
    }

    platform::SceneObject& camera = scene().CreateObject("AR Camera");
    ar::ArCameraManager* manager = nullptr;
};

TEST_F(ARCapturerSubscriptionTest, SubscribedExactlyWhileEnabledAndActive) {
    ARCapturer& capturer = MakeCapturer(true);
    ar::ArCameraManager& manager = *this->manager;
    EXPECT_EQ(manager.frameReceived.listenerCount(), 1u);

    capturer.SetEnabled(false);
    EXPECT_EQ(manager.frameReceived.listenerCount(), 0u);
    capturer.SetEnabled(true);
    capturer.SetEnabled(true);
    EXPECT_EQ(manager.frameReceived.listenerCount(), 1u);

    camera.SetActive(false);
    EXPECT_EQ(manager.frameReceived.listenerCount(), 0u);
    camera.SetActive(true);
    EXPECT_EQ(manager.frameReceived.listenerCount(), 1u);

    platform::SceneObject::Destroy(capturer);
    EXPECT_EQ(manager.frameReceived.listenerCount(), 0u);
    EXPECT_TRUE(bridge.errors.empty());
}

TEST_F(ARCapturerSubscriptionTest, WithoutACameraManagerItSaysSoOnce) {
    ARCapturer& capturer = MakeCapturer(false);
    capturer.SetEnabled(false);
    capturer.SetEnabled(true);
    EXPECT_EQ(bridge.errors.size(), 1u);
}

TEST_F(ARCapturerSubscriptionTest, WithoutItsInitStepItSaysSoOnceAndFollowsNoFrames) {
    auto& cameraManager = camera.AddComponent<ar::ArCameraManager>();
    auto& capturer = camera.AddComponent<ARCapturer>();
    capturer.SetEnabled(false);
    capturer.SetEnabled(true);
    EXPECT_EQ(bridge.errors,
              std::vector<std::string>{"ARCapturer: the scene left unset: ProcessInitManager"});
    EXPECT_EQ(cameraManager.frameReceived.listenerCount(), 0u);
}

}  // namespace
}  // namespace orrin
