// Camera stillness over sampling periods, and the pause that switches the detector off.

#include "imaging/CameraMovementDetector.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/math/Vec3.h"
#include "platform/scene/SceneObject.h"
#include "support/EngineFixture.h"

namespace orrin {
namespace {

using platform::Vec3;

constexpr float kDelta = 0.05f;  // 20 frames a second: a period is 40 frames
const Vec3 kHeld{10.0f, 20.0f, 0.0f};

class CameraMovementDetectorTest : public testing::EngineFixture {
protected:
    // Initialises camera before detector, which is added to it; the member declarations below have
    // to keep that order.
    CameraMovementDetectorTest()
        : camera(scene().CreateObject("AR Camera")),
          detector(camera.AddComponent<CameraMovementDetector>()) {
        camera.transform().SetEulerAngles(kHeld);
    }

    // Runs frames for `seconds`, giving the camera the Euler angles `pose(frame)` before each
    // and calling `check` after each.
    void Run(float seconds, const std::function<Vec3(int)>& pose = {},
             const std::function<void()>& check = {}) {
        // Adding 0.5 rounds to the nearest frame, so a quotient that comes out just under a whole
        // number does not lose one: 1.9 seconds gives 38 frames.
        const int frames = static_cast<int>(seconds / kDelta + 0.5f);
        for (int i = 0; i < frames; ++i) {
            if (pose) {
                camera.transform().SetEulerAngles(pose(i));
            }
            Frame(kDelta);
            if (check) {
                check();
            }
        }
    }
    void Hold(float seconds) { Run(seconds); }
    // The ASSERT returns only from the lambda, so Run carries on and each frame that is wrongly
    // still is reported with its time.
    void ExpectNotStillThroughout(float seconds) {
        Run(seconds, {}, [this] { ASSERT_FALSE(detector.IsStill) << player.time(); });
    }

    platform::SceneObject& camera;
    CameraMovementDetector& detector;
};

// 1.9 seconds is 38 frames, two short of a period; the further 6 frames make 44 and carry it past
// the 40th.
TEST_F(CameraMovementDetectorTest, ACameraHeldStillIsStillOnceTheFirstPeriodIsOver) {
    Hold(1.9f);
    EXPECT_FALSE(detector.IsStill);
    Hold(0.3f);
    EXPECT_TRUE(detector.IsStill);
}

TEST_F(CameraMovementDetectorTest, APeriodIsStillOnlyWhenTheSummedTurnStaysBelowTheLimit) {
    struct Case {
        const char* name;
        std::function<Vec3(int)> pose;
        bool still;
    };
    // The drift adds up to about 4° over a 40-frame period and passes, while the steady turn adds
    // up to about 20° and does not. The step from 359.9° to 0.1° counts as 359.8°, since the
    // angles are compared as plain numbers.
    const Case cases[] = {
        {"held still", [](int) { return kHeld; }, true},
        {"a slow drift",
         [](int i) {
             return Vec3{10.0f, 20.0f + 0.1f * i, 0.0f};
         },
         true},
        {"a steady turn",
         [](int i) {
             return Vec3{10.0f, 20.0f + 0.5f * i, 0.0f};
         },
         false},
        // The same 0.2° turn twice: across 0°/360° the angles jump by nearly a whole turn.
        {"a small turn away from 0°",
         [](int i) {
             return Vec3{10.0f, i < 20 ? 179.9f : 180.1f, 0.0f};
         },
         true},
        {"a small turn across 0°",
         [](int i) {
             return Vec3{10.0f, i < 20 ? 359.9f : 0.1f, 0.0f};
         },
         false},
        {"a small tilt across 0°",
         [](int i) {
             return Vec3{i < 20 ? 0.1f : 359.9f, 20.0f, 0.0f};
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case on a camera of its own, so its first period starts with it.
        platform::SceneObject& turning = scene().CreateObject("Turning Camera");
        // Set before the detector is added, so it never sees the camera jump from its default
        // orientation to the first pose.
        turning.transform().SetEulerAngles(c.pose(0));
        auto& turningDetector = turning.AddComponent<CameraMovementDetector>();
        // 44 frames end the first period but not the second, so IsStill reflects frames 0 to 39,
        // with the switch at frame 20 inside them.
        for (int i = 0; i < 44; ++i) {
            turning.transform().SetEulerAngles(c.pose(i));
            Frame(kDelta);
        }
        EXPECT_EQ(turningDetector.IsStill, c.still);
        turning.Destroy();
    }
}

TEST_F(CameraMovementDetectorTest, AfterAPauseTheDetectorIsNotStillForThePauseAndAFullPeriod) {
    struct Case {
        const char* name;
        float turnDuringPause;  // degrees of yaw
        bool stillAfterOnePeriod;
    };
    for (const Case& c :
         {Case{"held still", 0.0f, true}, Case{"turned during the pause", 30.0f, false}}) {
        SCOPED_TRACE(c.name);
        camera.transform().SetEulerAngles(kHeld);
        Hold(2.2f);
        // The camera has to be still beforehand, or the check right after DisableForAWhile would
        // not show that the call itself clears IsStill.
        ASSERT_TRUE(detector.IsStill);

        detector.DisableForAWhile();
        EXPECT_FALSE(detector.IsStill);
        EXPECT_FALSE(detector.enabled());
        camera.transform().SetEulerAngles(kHeld + Vec3{0.0f, c.turnDuringPause, 0.0f});
        ExpectNotStillThroughout(detector.DisabledDuration + detector.TimeIntervalForSamples);
        EXPECT_TRUE(detector.enabled());

        // The first frame back counts the whole turn made while paused.
        Hold(0.5f);
        EXPECT_EQ(detector.IsStill, c.stillAfterOnePeriod);
        // Long enough to hold a whole further period without the turn, so the turned case becomes
        // still as well.
        Hold(2.1f);
        EXPECT_TRUE(detector.IsStill);
    }
}

TEST_F(CameraMovementDetectorTest, WhatHappensDuringThePauseDecidesWhetherTheDetectorReturns) {
    enum class During { Nothing, Deactivated, PausedAgain };
    struct Case {
        const char* name;
        During during;  // half-way through the pause
        bool enabledAfterThePause;
        bool enabledLater;
    };
    // Deactivating the object cancels the return for good: the detector stays disabled even once
    // the object is active again. A second pause starts the wait afresh, so the first one's end,
    // due within the 10.5 seconds run here, must not enable the detector early.
    const Case cases[] = {
        {"nothing", During::Nothing, true, true},
        {"the object deactivated", During::Deactivated, false, false},
        {"paused again", During::PausedAgain, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        detector.DisableForAWhile();
        Hold(5.0f);
        if (c.during == During::Deactivated) {
            camera.SetActive(false);
        } else if (c.during == During::PausedAgain) {
            detector.DisableForAWhile();
        }
        Hold(5.5f);
        // Makes the object active before the checks in every case, so they see the detector's own
        // state on an active object.
        camera.SetActive(true);
        EXPECT_EQ(detector.enabled(), c.enabledAfterThePause);
        Hold(7.0f);  // past the second pause and a full period
        EXPECT_EQ(detector.enabled(), c.enabledLater);
        // The camera never moves in this test, so a detector that came back has to be still by
        // now, and one that stayed off has to be not still.
        EXPECT_EQ(detector.IsStill, c.enabledLater);
        detector.SetEnabled(true);  // the next case starts running
    }
}

TEST_F(CameraMovementDetectorTest, AnObjectDestroyedDuringThePauseEndsItQuietly) {
    detector.DisableForAWhile();
    Hold(5.0f);
    camera.Destroy();
    // Together 11 seconds, past the moment the pause would have ended. Hold passes no pose, so the
    // destroyed camera is not touched here.
    Hold(6.0f);
    EXPECT_TRUE(bridge.errors.empty());
}

}  // namespace
}  // namespace orrin
