// The init step in the AR capture scene, driven through the C interface: its three ways of
// guiding the user, its warnings and the depth-sensor tutorial.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <utility>

#include "ar/ArCoachingOverlay.h"
#include "ar/ArPlaneManager.h"
#include "bridge/PrefsHelper.h"
#include "capture/ArManager.h"
#include "capture/CaptureProcessManager.h"
#include "orrin/orrin.h"
#include "platform/math/Quat.h"
#include "platform/ui/Image.h"
#include "steps/ProcessInitManager.h"
#include "support/CaptureDriver.h"
#include "support/StepBehind.h"
#include "support/TestHost.h"

namespace orrin {
namespace {

using platform::Quat;
using testing::CaptureDriver;
using testing::HostHelp;
using testing::TempDir;
using testing::TestHost;
using testing::UiElement;
using testing::UiView;

// Frame length used to turn seconds into frame counts: 60 frames make one second, so the bare
// counts in the tests read as 15 = 0.25 s and 20 = 0.33 s.
constexpr float kFrame = 1.0f / 60.0f;

// The configuration switches a test can set. With all of them false the step guides with its own
// popups, so InitStepScene({}) gives that variant.
struct InitMode {
    bool nativeAnimations = false;
    bool nativeInit = false;
    bool lidar = false;
};

std::string WriteConfig(const TempDir& dir, const InitMode& mode) {
    const std::string path = (dir.path() / "capture_config.json").string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before its path is handed on. boolalpha makes the flags the JSON words true
    // and false instead of 1 and 0.
    std::ofstream(path) << R"({"IsUsingNativeAnimations":)" << std::boolalpha
                        << mode.nativeAnimations << R"(,"IsUsingNativeInitProcess":)"
                        << mode.nativeInit << R"(,"AiConfig":{"IsLidarPrototypeEnabled":)"
                        << mode.lidar << "}}";
    return path;
}

// The AR capture scene opened with a configuration of its own, on a device with a coaching
// overlay (and a depth sensor when the depth-sensor prototype is on).
class InitStepScene {
public:
    // The option callback reads configPath_, so the configuration has to be on disk and its path
    // stored before host is built; the member order below ensures this. Passing the same dataDir
    // to two scenes lets the second find what the first saved.
    explicit InitStepScene(const InitMode& mode, const std::string& dataDir = {})
        : configPath_(WriteConfig(configDir_, mode)), host([&](orrin_options& options) {
              options.config_path = configPath_.c_str();
              options.has_depth_sensor = mode.lidar ? 1 : 0;
              options.has_coaching_overlay = 1;
              if (!dataDir.empty()) {
                  options.data_dir = dataDir.c_str();
              }
          }) {
        capture.OpenArCapture();
    }

    // Warnings raised during the step's first second are dropped.
    void PassFirstSecond() { capture.Frames(61); }
    // Adding 0.5 rounds to the nearest frame. The division can land just under a whole number, and
    // plain truncation would then lose a frame: 1.5 s has to give 90, not 89.
    void Seconds(float seconds) { capture.Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    WarningType Warning() {
        return capture.Inside([] {
            return testing::StepBehind<ProcessInitManager>(
                       CaptureProcessManager::Instance()->ProcessInitManager)
                .currentWarning;
        });
    }
    // The alpha the user sees the interface object with, or nothing when it is not shown at all.
    std::optional<double> Alpha(const std::string& name) { return capture.Ui().AlphaOf(name); }
    bool Visible(const std::string& name) { return FullyShown(capture.Ui(), name); }
    // The warning popup's title while the popup is fully shown, else "".
    std::string ShownWarningTitle() {
        const UiView ui = capture.Ui();
        if (!FullyShown(ui, "WarningMessage")) {
            return "";
        }
        const std::optional<UiElement> title = ui.Find("WarningTitle");
        if (!title || !title->text) {
            ADD_FAILURE() << "the warning popup shows without a title text";
            return "(no title)";
        }
        return *title->text;
    }
    std::optional<HostHelp> Help() { return capture.Capture().hostHelp; }

    void Tracking(orrin_tracking_state state) {
        EXPECT_EQ(orrin_ar_tracking_state(host.module(), state), ORRIN_OK);
    }
    void CameraFrame(std::optional<float> brightness) {
        orrin_camera_frame frame{};
        frame.has_brightness = brightness.has_value() ? 1 : 0;
        frame.average_brightness = brightness.value_or(0.0f);
        EXPECT_EQ(orrin_ar_camera_frame(host.module(), &frame), ORRIN_OK);
    }
    // Turns the camera at the tracking origin and lets one rotation sample pass.
    void Turn(float yaw, float pitch = 0.0f) {
        capture.SetCamera({0.0f, 0.0f, 0.0f}, Quat::Euler(pitch, yaw, 0.0f));
        capture.Frames(20);
    }
    // A horizontal plane 0.5 m below the camera: the AR controller reports it as too close.
    void ReportSurfaceTooClose() {
        const orrin_plane plane = CaptureDriver::Plane(7, {0.0f, -0.5f, 1.0f}, 2.0f, 2.0f);
        if (!tooCloseAdded_) {
            ASSERT_EQ(capture.AddPlanes({plane}), ORRIN_OK);
            tooCloseAdded_ = true;
        } else {
            ASSERT_EQ(capture.UpdatePlanes({plane}), ORRIN_OK);
        }
    }
    void HostClosedHelp() {
        ASSERT_EQ(host.Send("ArNativeMessageReceiver", "OnNativeMessageReceived", R"({"Type":4})"),
                  ORRIN_OK);
    }
    bool PlaneDetectionOn() {
        return capture.Inside([] { return ArManager::Instance()->PlaneManager->enabled(); });
    }

private:
    // An object that is not shown has no alpha and counts as not fully shown. The 0.99 limit
    // tolerates a fade ending slightly short of 1.
    static bool FullyShown(const UiView& ui, const std::string& name) {
        const std::optional<double> alpha = ui.AlphaOf(name);
        return alpha.has_value() && *alpha > 0.99;
    }

    // Declaration order matters here: members are built top to bottom and destroyed in reverse.
    // The directory and path exist before host reads them and outlive it, and capture, which
    // refers to host, goes first.
    TempDir configDir_;
    std::string configPath_;

public:
    TestHost host;
    CaptureDriver capture{host};

private:
    bool tooCloseAdded_ = false;
};

// ---------------------------------------------------------------------------------------------
// The first second

TEST(InitStepWarningsTest, AWarningWithinTheFirstSecondIsDroppedNotDelayed) {
    struct Case {
        int quarterSeconds;  // after the step started
        bool shown;
    };
    // Steps of 0.25 s add up without rounding error, so four of them make exactly 1.0 s. That
    // moment still belongs to the silent period; 1.25 s is past it.
    for (const Case& c : {Case{2, false}, Case{4, false}, Case{5, true}}) {
        SCOPED_TRACE(c.quarterSeconds);
        InitStepScene scene({});
        scene.capture.Frames(c.quarterSeconds, 0.25f);
        scene.ReportSurfaceTooClose();
        EXPECT_EQ(scene.Warning(), c.shown ? WarningType::SURFACE_TOO_CLOSE : WarningType::NONE);
        // Half a second lets the popup fade in. In the 1.0 s case it also carries the step well
        // past the silent period, so a warning merely held back would show up here.
        scene.capture.Frames(30);
        EXPECT_EQ(scene.ShownWarningTitle(), c.shown ? "ar_warning_surface_too_close_title" : "");
        EXPECT_TRUE(scene.host.Errors().empty());
    }
}

// ---------------------------------------------------------------------------------------------
// Moving too fast

TEST(InitStepWarningsTest, ARotationSampleWarnsOnlyBetweenNinetyAndTwoHundredForty) {
    struct Case {
        float toYaw;  // from 10°
        bool tooFast;
    };
    // 300 reads as a fast turn but is a small one across 0°/360°.
    for (const Case& c : {Case{70, false}, Case{130, true}, Case{240, true}, Case{310, false}}) {
        SCOPED_TRACE(c.toYaw - 10.0f);
        InitStepScene scene({});
        scene.PassFirstSecond();
        // Settles the camera at 10° first, so the next sample differs by toYaw - 10: 60°, 120°,
        // 230° and 300° for the four cases.
        scene.Turn(10.0f);
        scene.Turn(c.toYaw);
        EXPECT_EQ(scene.Warning(), c.tooFast ? WarningType::TOO_FAST : WarningType::NONE);
        scene.capture.Frames(20);
        EXPECT_EQ(scene.ShownWarningTitle(), c.tooFast ? "ar_warning_too_fast_title" : "");
    }
}

TEST(InitStepWarningsTest, ATurnUndoneBetweenTwoSamplesIsNotSeen) {
    InitStepScene scene({});
    scene.PassFirstSecond();
    scene.Turn(10.0f);
    // Samples are 0.25 s apart: the quick turn lies between two of them.
    scene.capture.SetCamera({0, 0, 0}, Quat::Euler(0.0f, 130.0f, 0.0f));
    // Two frames fit between samples that are 15 frames apart. Extra frames earlier in the test
    // could shift a sample onto them, and the 120° difference would then warn.
    scene.capture.Frames(2);
    scene.capture.SetCamera({0, 0, 0}, Quat::Euler(0.0f, 10.0f, 0.0f));
    // Half a second covers at least one sample after the camera is back at 10°, which compares
    // equal to the one before the turn.
    scene.capture.Frames(30);
    EXPECT_EQ(scene.Warning(), WarningType::NONE);
}

TEST(InitStepWarningsTest, ATimedWarningHidesAfterThreeSecondsAndARepeatDoesNotRenewIt) {
    InitStepScene scene({});
    scene.PassFirstSecond();
    scene.Turn(10.0f);
    scene.Turn(130.0f);  // the warning comes within this turn's 20 frames
    ASSERT_EQ(scene.Warning(), WarningType::TOO_FAST);
    // The warning is up to 0.33 s old here. Adding 1.5 s, the next turn's 0.33 s and the final 1.4
    // s gives 3.2 to 3.6 s, past its 3 s limit, while a timer restarted by the second turn would
    // still be running.
    scene.Seconds(1.5f);
    scene.Turn(250.0f);  // fast again: the warning already shown is not asked for anew
    EXPECT_EQ(scene.Warning(), WarningType::TOO_FAST);
    scene.Seconds(1.4f);  // over 3 s since it showed, under 2 s since the second fast turn
    EXPECT_EQ(scene.Warning(), WarningType::NONE);
    scene.capture.Frames(20);
    // An alpha of 0.0 means the object is still present but transparent; had it been switched off,
    // Alpha() would return nothing and the comparison would fail.
    EXPECT_EQ(scene.Alpha("WarningMessage"), 0.0) << "faded out, not taken away";
}

// ---------------------------------------------------------------------------------------------
// Floor too uniform

TEST(InitStepWarningsTest, WithoutFullTrackingTheFloorWarningShowsEveryTenSeconds) {
    for (const orrin_tracking_state state : {ORRIN_TRACKING_NONE, ORRIN_TRACKING_LIMITED}) {
        SCOPED_TRACE(state);
        InitStepScene scene({});
        scene.Tracking(state);
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            // The ten seconds run from one showing to the next, not from the moment the warning
            // hides. Round one checks frames 595 and 605; after 190 more, the 400 here reach 1195,
            // just before the second showing near frame 1200.
            scene.capture.Frames(round == 0 ? 595 : 400);
            EXPECT_EQ(scene.Warning(), WarningType::NONE);
            scene.capture.Frames(10);
            EXPECT_EQ(scene.Warning(), WarningType::FLOOR_TOO_UNIFORM);
            scene.capture.Frames(190);  // its 3 s timer
            EXPECT_EQ(scene.Warning(), WarningType::NONE);
        }
    }
}

TEST(InitStepWarningsTest, WhileFullyTrackedTheFloorWarningNeverShowsAndComesAtOnceAfter) {
    InitStepScene scene({});
    scene.Tracking(ORRIN_TRACKING_TRACKING);
    // Three times the ten-second interval, so the wait is long over when tracking drops and a
    // single frame is enough to bring the warning.
    scene.Seconds(30.0f);
    EXPECT_EQ(scene.Warning(), WarningType::NONE);

    scene.Tracking(ORRIN_TRACKING_LIMITED);
    scene.capture.Frames(1);
    EXPECT_EQ(scene.Warning(), WarningType::FLOOR_TOO_UNIFORM);
}

// ---------------------------------------------------------------------------------------------
// Too dark

TEST(InitStepWarningsTest, TooDarkHasNoTimerAndOnlyALightFrameHidesIt) {
    InitStepScene scene({});
    // Full tracking keeps the floor warning out, so brightness alone decides what shows.
    scene.Tracking(ORRIN_TRACKING_TRACKING);
    scene.PassFirstSecond();
    scene.CameraFrame(0.05f);
    // Twice the 3 s after which a timed warning would have gone.
    scene.Seconds(6.0f);
    EXPECT_EQ(scene.Warning(), WarningType::TOO_DARK);
    EXPECT_EQ(scene.ShownWarningTitle(), "ar_warning_too_dark_title");

    scene.CameraFrame(0.5f);
    // No frame has run since the light frame arrived: the state clears within the call, and only
    // the popup takes time to fade.
    EXPECT_EQ(scene.Warning(), WarningType::NONE);
    scene.capture.Frames(20);
    EXPECT_EQ(scene.ShownWarningTitle(), "");

    // Dark again while the popup still fades out: it ends fully shown.
    scene.CameraFrame(0.05f);
    scene.capture.Frames(20);
    scene.CameraFrame(0.5f);
    // Five frames leave the fade-out unfinished. The 30 frames after the next dark frame give the
    // old fade time to end, so it would be noticed if it still hid the popup.
    scene.capture.Frames(5);
    scene.CameraFrame(0.05f);
    scene.capture.Frames(30);
    EXPECT_EQ(scene.ShownWarningTitle(), "ar_warning_too_dark_title");
}

TEST(InitStepWarningsTest, ALightFrameLeavesAnotherWarningAlone) {
    InitStepScene scene({});
    scene.PassFirstSecond();
    scene.ReportSurfaceTooClose();
    scene.CameraFrame(0.8f);
    // A frame without a reading must not clear the warning either.
    scene.CameraFrame(std::nullopt);
    EXPECT_EQ(scene.Warning(), WarningType::SURFACE_TOO_CLOSE);

    // A different warning replaces the shown one at once.
    scene.CameraFrame(0.05f);
    // Checked without running a frame, so the replacement happens inside the camera call.
    EXPECT_EQ(scene.Warning(), WarningType::TOO_DARK);
    scene.capture.Frames(20);
    EXPECT_EQ(scene.ShownWarningTitle(), "ar_warning_too_dark_title");
}

// ---------------------------------------------------------------------------------------------
// The three ways of guiding

TEST(InitStepGuidanceTest, TheStepsOwnPopupsMoveOnOnceWhenTheCameraTiltsDown) {
    struct Case {
        float pitch;
        bool movesOn;
    };
    // 330 is 30° above the horizon.
    for (const Case& c : {Case{25, false}, Case{31, true}, Case{85, true}, Case{330, false}}) {
        SCOPED_TRACE(c.pitch);
        InitStepScene scene({});
        scene.capture.Frames(20);
        ASSERT_TRUE(scene.Visible("AimFeetMessageCanvas"));
        ASSERT_TRUE(scene.Alpha("PopupBackgroundCanvas").has_value());
        EXPECT_FALSE(scene.Alpha("MoveCirclesMessageCanvas").has_value());

        scene.Turn(0.0f, c.pitch);
        EXPECT_EQ(scene.Visible("MoveCirclesMessageCanvas"), c.movesOn);
        EXPECT_EQ(scene.Alpha("AimFeetMessageCanvas").has_value(), !c.movesOn);
        EXPECT_EQ(scene.capture.Inside([] {
            return testing::StepBehind<ProcessInitManager>(
                       CaptureProcessManager::Instance()->ProcessInitManager)
                .isShowingMoveInCircles();
        }),
                  c.movesOn);
        // The module's own popups ask the host for nothing beyond the opening request.
        EXPECT_EQ(scene.Help(), (HostHelp{"AIM_FEET", true}));
    }
}

TEST(InitStepGuidanceTest, AWarningCoversTheGuidanceWhichMayMoveOnMeanwhile) {
    InitStepScene scene({});
    scene.PassFirstSecond();
    scene.CameraFrame(0.05f);
    scene.capture.Frames(20);
    EXPECT_FALSE(scene.Alpha("AimFeetMessageCanvas").has_value());
    EXPECT_TRUE(scene.Alpha("PopupBackgroundCanvas").has_value());
    EXPECT_EQ(scene.ShownWarningTitle(), "ar_warning_too_dark_title");
    EXPECT_EQ(scene.capture.Inside([] {
        return testing::StepBehind<ProcessInitManager>(
                   CaptureProcessManager::Instance()->ProcessInitManager)
            .WarningIcon->sprite();
    }),
              "TooDarkIcon");

    scene.Turn(0.0f, 60.0f);
    EXPECT_FALSE(scene.Alpha("MoveCirclesMessageCanvas").has_value());
    scene.CameraFrame(0.5f);
    scene.capture.Frames(20);
    EXPECT_TRUE(scene.Visible("MoveCirclesMessageCanvas"));
    EXPECT_FALSE(scene.Alpha("AimFeetMessageCanvas").has_value());
    EXPECT_TRUE(scene.Alpha("PopupBackgroundCanvas").has_value());
}

TEST(InitStepGuidanceTest, HostAnimationsTakeTheGuidanceAndAHiddenWarningStartsItOver) {
    InitStepScene scene({.nativeAnimations = true});
    scene.capture.Frames(20);
    EXPECT_FALSE(scene.Alpha("PopupBackgroundCanvas").has_value());
    EXPECT_FALSE(scene.Alpha("AimFeetMessageCanvas").has_value());
    EXPECT_EQ(scene.Help(), (HostHelp{"AIM_FEET", true}));

    scene.Turn(0.0f, 45.0f);
    EXPECT_EQ(scene.Help(), (HostHelp{"MOVE_IN_CIRCLES", true}));
    EXPECT_FALSE(scene.Alpha("MoveCirclesMessageCanvas").has_value());

    // Warnings keep the step's own popup, with its background.
    scene.PassFirstSecond();
    scene.CameraFrame(0.05f);
    scene.capture.Frames(20);
    EXPECT_EQ(scene.ShownWarningTitle(), "ar_warning_too_dark_title");
    EXPECT_TRUE(scene.Alpha("PopupBackgroundCanvas").has_value());

    scene.CameraFrame(0.5f);
    scene.capture.Frames(20);
    // Unlike the step's own popups, which keep their progress behind a warning, the host is asked
    // for the first animation again, although the camera is still tilted 45° down.
    EXPECT_EQ(scene.Help(), (HostHelp{"AIM_FEET", true}));
    EXPECT_FALSE(scene.Alpha("PopupBackgroundCanvas").has_value());
    EXPECT_EQ(scene.ShownWarningTitle(), "");
}

TEST(InitStepGuidanceTest, TheHostsInitProcessShowsNoWarningUntilASurfaceTooCloseEndsIt) {
    InitStepScene scene({.nativeInit = true});
    scene.PassFirstSecond();
    EXPECT_FALSE(scene.Alpha("PopupBackgroundCanvas").has_value());
    EXPECT_FALSE(scene.Alpha("AimFeetMessageCanvas").has_value());
    EXPECT_EQ(scene.Help(), std::nullopt) << "the host guides on its own";

    scene.CameraFrame(0.05f);
    scene.Turn(10.0f);
    scene.Turn(130.0f);
    scene.Seconds(11.0f);  // past the floor warning's 10 s
    EXPECT_EQ(scene.Warning(), WarningType::NONE);
    EXPECT_FALSE(scene.Alpha("WarningMessage").has_value());

    scene.capture.Inside([] {
        testing::StepBehind<ProcessInitManager>(
            CaptureProcessManager::Instance()->ProcessInitManager)
            .ARKitCoachingOverlay->ActivateCoaching(true);
    });
    scene.ReportSurfaceTooClose();
    EXPECT_EQ(scene.Warning(), WarningType::NONE) << "the first report is dropped";
    EXPECT_TRUE(scene.capture.Inside([] {
        const auto* overlay = testing::StepBehind<ProcessInitManager>(
                                  CaptureProcessManager::Instance()->ProcessInitManager)
                                  .ARKitCoachingOverlay.get();
        return !overlay->isActive() && !overlay->lastChangeAnimated();
    }));

    scene.ReportSurfaceTooClose();
    EXPECT_EQ(scene.Warning(), WarningType::SURFACE_TOO_CLOSE);
    scene.capture.Frames(20);
    EXPECT_EQ(scene.ShownWarningTitle(), "ar_warning_surface_too_close_title");
    EXPECT_TRUE(scene.host.Errors().empty());
}

// ---------------------------------------------------------------------------------------------
// The depth-sensor tutorial

TEST(InitStepTutorialTest, TheFirstDepthSensorCaptureWalksTheHostThroughThreePages) {
    TempDir dataDir;
    {
        InitStepScene scene({.lidar = true}, dataDir.str());
        EXPECT_EQ(scene.Help(), (HostHelp{"LIDAR_PLANES", true}));
        EXPECT_FALSE(scene.PlaneDetectionOn());
        // The guidance stays put while the prototype runs.
        scene.Turn(0.0f, 45.0f);
        EXPECT_FALSE(scene.capture.Inside([] {
            return testing::StepBehind<ProcessInitManager>(
                       CaptureProcessManager::Instance()->ProcessInitManager)
                .isShowingMoveInCircles();
        }));

        scene.HostClosedHelp();
        EXPECT_EQ(scene.Help(), (HostHelp{"LIDAR_CORNERS", true}));
        scene.HostClosedHelp();
        EXPECT_EQ(scene.Help(), (HostHelp{"LIDAR_WINDOORS", true}));
        EXPECT_FALSE(scene.PlaneDetectionOn());
        scene.HostClosedHelp();
        EXPECT_EQ(scene.Help(), (HostHelp{"", false}));
        EXPECT_TRUE(scene.PlaneDetectionOn());
        EXPECT_EQ(scene.capture.Inside([] {
            return PrefsHelper::Of(platform::Player::Current())
                .ReadInt(PrefsHelper::PREFS_LIDAR_FIRST_USE);
        }),
                  1);

        scene.HostClosedHelp();
        EXPECT_EQ(scene.Help(), (HostHelp{"", false}));
        EXPECT_TRUE(scene.host.Errors().empty());
    }

    // The next capture on this device skips the tutorial; the platform's overlay coaches.
    InitStepScene next({.lidar = true}, dataDir.str());
    EXPECT_EQ(next.Help(), (HostHelp{"AIM_FEET", true}));
    EXPECT_TRUE(next.PlaneDetectionOn());
    EXPECT_TRUE(next.capture.Inside([] {
        const auto* overlay = testing::StepBehind<ProcessInitManager>(
                                  CaptureProcessManager::Instance()->ProcessInitManager)
                                  .ARKitCoachingOverlay.get();
        return overlay->isActive() && overlay->lastChangeAnimated();
    }));
    next.HostClosedHelp();
    EXPECT_EQ(next.Help(), (HostHelp{"AIM_FEET", true}));
}

}  // namespace
}  // namespace orrin
