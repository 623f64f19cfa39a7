// The corner step in the AR capture scene, driven through the C interface as a host and a user
// would: its buttons by name, its banners and door button through the "ui" inspection.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "actors/ArObjectFactory.h"
#include "actors/DetectedCornerActor.h"
#include "bridge/ArCaptureConfig.h"
#include "bridge/CircularProgressBar3D.h"
#include "bridge/ConfigManager.h"
#include "bridge/PrefsHelper.h"
#include "bridge/ToastService.h"
#include "capture/ArManager.h"
#include "capture/CaptureProcessManager.h"
#include "depth/ProcessLidarCapture.h"
#include "imaging/ARCapturer.h"
#include "imaging/CameraMovementDetector.h"
#include "platform/math/Quat.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "steps/ProcessCaptureManager.h"
#include "support/CaptureDriver.h"
#include "support/StepBehind.h"
#include "support/TestHost.h"
#include "ui/QteButton.h"

namespace orrin {
namespace {

using platform::Quat;
using platform::Vec3;
using testing::CaptureDriver;
using testing::TempDir;
using testing::TestHost;
using testing::UiElement;
using testing::UiView;

// One run of the module: a host, the capture driver, and the corner step's view of both.
class CornerRun {
public:
    // The corner step's own tests see its introduction as a first capture shows it.
    explicit CornerRun(const std::function<void(orrin_options&)>& configure = {})
        : host(configure) {
        capture.LeaveIntroductionsOpen();
    }

    // Opens the capture, runs `prepare` inside the module (configuration, stored flags), then
    // finds the floor, which begins the corner step.
    void Begin(const std::function<void()>& prepare = {}) {
        capture.OpenArCapture();
        if (prepare) {
            capture.Inside(prepare);
        }
        capture.AddFloor();
    }
    // The same for a user who has seen the introduction before.
    void BeginReturning(const std::function<void()>& prepare = {}) {
        Begin([&] {
            PrefsHelper::Of(platform::Player::Current()).WriteInt(PrefsHelper::PREFS_FIRST_USE, 1);
            if (prepare) {
                prepare();
            }
        });
    }

    int32_t Press(const char* name) {
        const int32_t status = orrin_press(host.module(), name);
        // Runs even when the press was refused. Callers can therefore read the screen straight
        // after a press, and every press moves the module's time on by a frame.
        capture.Frames(1);
        return status;
    }
    // Aims straight down at (x, z) on the floor and presses the button there.
    int32_t PressAt(const char* name, float x, float z) {
        // The aim is set first because the corner goes where the aim is at the moment of the
        // press.
        capture.AimAtFloor(x, z);
        return Press(name);
    }
    // Counts frames at 60 a second. Adding 0.5 before the cut to int rounds to the nearest frame:
    // 3.1 seconds gives 186 even if the float product falls just under it.
    void Seconds(float seconds) { capture.Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // What a banner says while it is on screen, or "(hidden)".
    std::string Banner(std::string_view name) {
        // One snapshot serves both questions, so the visibility and the text belong to the same
        // moment.
        const UiView ui = capture.Ui();
        return ui.IsShown(name) ? ui.TextOf(name) : std::string("(hidden)");
    }
    std::vector<std::string> Toasts() {
        std::vector<std::string> texts;
        for (const UiElement& element : capture.Ui().elements) {
            // Toasts are recognised by their element name alone. One without text still counts, as
            // an empty string, so the length of the list is the number of toasts on screen.
            if (element.name == "Label") {
                texts.push_back(element.text.value_or(""));
            }
        }
        return texts;
    }

    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        // Only the event's name, the first argument, is kept, so tests can compare whole lists of
        // names, order included.
        for (const auto& call : host.CallsTo("sendAnalyticsEvent")) {
            events.push_back(call.args.at(0).string);
        }
        return events;
    }
    size_t Count(const std::string& event) const {
        const auto events = Events();
        return static_cast<size_t>(std::count(events.begin(), events.end(), event));
    }
    std::string HostHelp() {
        const auto help = capture.Capture().hostHelp;
        if (!help) {
            return "(none)";
        }
        // Joins the type and the state with a space. A help with an empty type that is put away
        // therefore reads " hidden", with the leading space, which differs from "(none)" for no
        // help at all.
        return help->type + (help->shown ? " shown" : " hidden");
    }

    template <class F>
    decltype(auto) WithStep(F&& work) {
        return capture.Inside([&] {
            return work(testing::StepBehind<ProcessCaptureManager>(
                CaptureProcessManager::Instance()->ProcessCaptureManager));
        });
    }

    // Must stay ahead of capture, which is built from it; being destroyed in reverse order, the
    // driver also goes before the host it uses.
    TestHost host;
    CaptureDriver capture{host};
};

ArCaptureConfig& Config() {
    return *ConfigManager::Current();
}

void UseTandorCircle() {
    Config().IsUsingTandorCircleMode = true;
}

// ---------------------------------------------------------------------------------------------
// First use

TEST(CornerStepFirstUse, TheIntroductionRunsOnceAndTheStoredFlagSkipsItNextTime) {
    TempDir data;
    const auto sameData = [&](orrin_options& options) { options.data_dir = data.path().c_str(); };
    {
        CornerRun first(sameData);
        first.Begin();
        EXPECT_TRUE(first.capture.Ui().Has("CornerFirstUsePopup"));
        EXPECT_FALSE(first.capture.Ui().Has("AddCornerButton"));
        EXPECT_FALSE(first.capture.Ui().Has("ReadyToGoMessage"));
        EXPECT_EQ(first.capture.Inside([] {
            return PrefsHelper::Of(platform::Player::Current())
                .ReadInt(PrefsHelper::PREFS_FIRST_USE);
        }),
                  1);
        // The aim is put away while the introduction is read, and comes back with the buttons.
        first.capture.AimAtFloor(1.0f, 1.0f);
        EXPECT_FALSE(first.capture.Capture().aim.has_value());
        first.Press("CornerFirstUseCloseButton");
        first.capture.AimAtFloor(1.0f, 1.0f);
        EXPECT_TRUE(first.capture.Capture().aim.has_value());
    }
    CornerRun again(sameData);
    again.Begin();
    EXPECT_FALSE(again.capture.Ui().Has("CornerFirstUsePopup"));
    EXPECT_TRUE(again.capture.Ui().Has("AddCornerButton"));
    EXPECT_TRUE(again.capture.Ui().Has("ReadyToGoMessage"));
    EXPECT_EQ(again.HostHelp(), " hidden");  // the host's own help is put away
    EXPECT_TRUE(again.host.Errors().empty());
}

TEST(CornerStepFirstUse, ClosingTheIntroductionBringsTheButtonsWhoeverDrewIt) {
    struct Case {
        const char* name;
        bool native;
        // Matters for the popup only: the host's help has no close control in the module, so the
        // third case goes by the message.
        bool closeWithControl;  // else the host reports its help closed (message type 4)
    };
    for (const Case& c :
         {Case{"popup, close control", false, true}, Case{"popup, host message", false, false},
          Case{"host help", true, false}}) {
        SCOPED_TRACE(c.name);
        CornerRun run;
        run.Begin([&] { Config().IsUsingNativeAnimations = c.native; });
        EXPECT_EQ(run.capture.Ui().Has("CornerFirstUsePopup"), !c.native);
        // Whoever draws the introduction, the first help asked for is AIM_FEET. Only some frames
        // later, and only in the native case, does FIRST_CAPTURE replace it.
        EXPECT_EQ(run.HostHelp(), "AIM_FEET shown");
        run.Seconds(0.1f);
        EXPECT_EQ(run.HostHelp(), c.native ? "FIRST_CAPTURE shown" : "AIM_FEET shown");
        // The add button is not on screen while the introduction is up, so the press is refused
        // and must leave no trace, a vibration included.
        EXPECT_NE(run.Press("AddCornerButton"), ORRIN_OK);
        EXPECT_TRUE(run.host.vibrations.empty());

        if (c.closeWithControl) {
            EXPECT_EQ(run.Press("CornerFirstUseCloseButton"), ORRIN_OK);
        } else {
            run.host.Send("ArNativeMessageReceiver", "OnNativeMessageReceived", R"({"Type":4})");
        }
        // Gives the closing popup and the arriving buttons time to finish their change, 30 frames,
        // before the screen is read.
        run.Seconds(0.5f);
        EXPECT_FALSE(run.capture.Ui().Has("CornerFirstUsePopup"));
        EXPECT_TRUE(run.capture.Ui().Has("AddCornerButton"));
        EXPECT_TRUE(run.capture.Ui().Has("UndoButton"));
        // The single vibration belongs to the closing itself; no corner has been placed yet. The
        // count is taken again below, because placing the corner may add to it.
        EXPECT_EQ(run.host.vibrations.size(), 1u);
        EXPECT_EQ(run.PressAt("AddCornerButton", 1.0f, 1.0f), ORRIN_OK);
        EXPECT_EQ(run.capture.Capture().corners.size(), 1u);

        // A later closed help is not an introduction closing again.
        const size_t vibrations = run.host.vibrations.size();
        run.host.Send("ArNativeMessageReceiver", "OnNativeMessageReceived", R"({"Type":4})");
        run.capture.Frames(1);
        EXPECT_EQ(run.host.vibrations.size(), vibrations);
    }
}

// The host names a configuration file of its own; when it cannot be used, the shipped one, with
// the module's own introduction, is in force rather than settings that wait for host help.
TEST(CornerStepFirstUse, AnUnusableHostConfigurationStillShowsTheIntroduction) {
    struct Case {
        const char* what;
        const char* text;  // nullptr: no file
        bool popup;
        size_t errors;
    };
    // The first two rows fall back to the shipped configuration and report one error each. The
    // last file is valid though it sets just one value, so it is used without an error and the
    // popup gives way to the host's help.
    const Case cases[] = {
        {"missing", nullptr, true, 1},
        {"unparsable", R"({"IsUsingNativeAnimations":fal)", true, 1},
        {"asks for host help", R"({"IsUsingNativeAnimations":true})", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir configDir;
        const std::string path = (configDir.path() / "host_config.json").string();
        if (c.text != nullptr) {
            // The stream is a temporary, closed at the end of this statement, so the whole text is
            // on disk before the module opens the file.
            std::ofstream(path, std::ios::binary) << c.text;
        }
        // The options receive a pointer into path, which is declared before the run and so
        // outlives it.
        CornerRun run([&](orrin_options& options) { options.config_path = path.c_str(); });
        run.Begin();
        run.Seconds(0.1f);
        EXPECT_EQ(run.capture.Ui().Has("CornerFirstUsePopup"), c.popup);
        EXPECT_EQ(run.HostHelp(), c.popup ? "AIM_FEET shown" : "FIRST_CAPTURE shown");
        EXPECT_EQ(run.host.Errors().size(), c.errors);
    }
}

TEST(CornerStepFirstUse, TheUndoButtonFadesInToWhatAnUndoWouldDo) {
    CornerRun run;
    run.Begin();
    // Placed by the driver while the introduction still hides the buttons, so that there is
    // something to undo when the undo button appears.
    run.capture.AddCornerExactly(1.0f, 1.0f);
    EXPECT_EQ(run.Press("CornerFirstUseCloseButton"), ORRIN_OK);
    run.Seconds(0.5f);
    // Half a second covers the whole fade, so the value is compared exactly: 1.0 with a corner to
    // undo, 0.5 for the empty run below.
    EXPECT_DOUBLE_EQ(run.capture.Capture().undoAlpha, 1.0);

    CornerRun empty;
    empty.Begin();
    EXPECT_EQ(empty.Press("CornerFirstUseCloseButton"), ORRIN_OK);
    empty.Seconds(0.5f);
    EXPECT_DOUBLE_EQ(empty.capture.Capture().undoAlpha, 0.5);
}

// ---------------------------------------------------------------------------------------------
// The ready-to-go banner

TEST(CornerStepReadyToGo, TheBannerShowsOncePerStepThenTheInstructionsFollow) {
    CornerRun run;
    run.BeginReturning();
    EXPECT_TRUE(run.capture.Ui().Has("ReadyToGoMessage"));
    run.Seconds(3.1f);
    EXPECT_EQ(run.Banner("HelpInstructionsMessage"), "ar_instructions_ready_to_go");
    run.Seconds(3.5f);
    EXPECT_FALSE(run.capture.Ui().Has("ReadyToGoMessage"));

    // The room closed and reopened: the step starts again, the banner does not.
    for (auto [x, z] : {std::pair{1.0f, 1.0f}, {3.0f, 1.0f}, {3.0f, 3.0f}, {1.0f, 3.0f}}) {
        run.capture.AddCornerExactly(x, z);
    }
    run.capture.Inside([] { CaptureProcessManager::Instance()->OnRoomClosed(); });
    run.capture.Frames(1);
    run.capture.Inside([] { CaptureProcessManager::Instance()->Undo(); });
    run.capture.Frames(1);
    ASSERT_EQ(run.capture.Capture().state, "Corners");
    EXPECT_FALSE(run.capture.Ui().Has("ReadyToGoMessage"));
    run.Seconds(3.1f);
    EXPECT_EQ(run.Banner("HelpInstructionsMessage"), "(hidden)");
}

TEST(CornerStepReadyToGo, TheFirstCornerEndsTheBannerAndItsInstructions) {
    CornerRun run;
    run.BeginReturning();
    // Pressed while the banner is still up, well before its three seconds are over.
    ASSERT_EQ(run.PressAt("AddCornerButton", 1.0f, 1.0f), ORRIN_OK);
    EXPECT_FALSE(run.capture.Ui().Has("ReadyToGoMessage"));
    EXPECT_EQ(run.Banner("HelpInstructionsMessage"), "ar_ai_mark_another_corner");
    // Long enough for the corner's own message to run out and for the old schedule to have come
    // due, so anything still pending would show.
    run.Seconds(3.5f);
    // The scheduled instructions were dropped with the banner.
    EXPECT_EQ(run.Banner("HelpInstructionsMessage"), "(hidden)");
}

TEST(CornerStepReadyToGo, AStillCameraIsToldItIsReadyAndTheDetectorRests) {
    CornerRun run;
    run.Begin(UseTandorCircle);
    // The detector's 2 s period in which the camera turned is not still; the next one is.
    run.capture.SetCamera({1.0f, 0.0f, 1.0f}, Quat::Euler(30.0f, 0.0f, 0.0f));
    run.Seconds(1.5f);
    EXPECT_EQ(run.Banner("HelpInstructionsMessage"), "(hidden)");
    run.Seconds(3.0f);
    EXPECT_EQ(run.Banner("HelpInstructionsMessage"), "ar_instructions_ready_to_go");
    EXPECT_FALSE(run.capture.Inside([] {
        return ArManager::Instance()
            ->GetCurrentCameraTransform()
            ->gameObject()
            .GetComponent<CameraMovementDetector>()
            ->enabled();
    }));
    // Resting, the detector says nothing more while the camera stays still.
    run.Seconds(4.0f);
    EXPECT_EQ(run.Banner("HelpInstructionsMessage"), "(hidden)");
}

// ---------------------------------------------------------------------------------------------
// Help by camera pitch

TEST(CornerStepPitchHelp, TheCameraPitchPicksTheWarning) {
    struct Case {
        float pitch;  // degrees down; negative looks up
        float angleForAimAtFeet;
        bool tandorCircle;
        const char* warning;
    };
    // The upper limit is AngleForAimAtFeet: with 75, a pitch of 76 warns and 74 does not, and 70
    // warns once the limit is lowered to 60. Below zero the camera looks above the horizon, and
    // even -1 asks for the floor. Between the two, as at 10, there is no warning.
    const Case cases[] = {
        {80.0f, 75.0f, true, "ar_help_too_close_to_wall"},
        {89.0f, 75.0f, true, "ar_help_too_close_to_wall"},
        {76.0f, 75.0f, true, "ar_help_too_close_to_wall"},
        {74.0f, 75.0f, true, "(hidden)"},
        {70.0f, 60.0f, true, "ar_help_too_close_to_wall"},
        {-30.0f, 75.0f, true, "ar_help_aim_on_floor"},
        {-1.0f, 75.0f, true, "ar_help_aim_on_floor"},
        {10.0f, 75.0f, true, "(hidden)"},
        // Without the Tandor-circle mode the step shows no help at all.
        {80.0f, 75.0f, false, "(hidden)"},
        {-30.0f, 75.0f, false, "(hidden)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.pitch << " degrees, circle " << c.tandorCircle);
        // A new run for each row keeps a warning from one pitch from staying up, for its three
        // seconds, into the next.
        CornerRun run;
        run.Begin([&] {
            Config().IsUsingTandorCircleMode = c.tandorCircle;
            Config().AngleForAimAtFeet = c.angleForAimAtFeet;
        });
        run.capture.SetCamera({1.0f, 0.0f, 1.0f}, Quat::Euler(c.pitch, 0.0f, 0.0f));
        run.capture.Frames(2);
        EXPECT_EQ(run.Banner("CaptureWarningMessage"), c.warning);
        EXPECT_EQ(run.Banner("HelpInstructionsMessage"), "(hidden)");
    }
}

TEST(CornerStepPitchHelp, AWarningStaysItsThreeSecondsBeforeTheNextOne) {
    CornerRun run;
    run.Begin(UseTandorCircle);
    run.capture.SetCamera({1.0f, 0.0f, 1.0f}, Quat::Euler(80.0f, 0.0f, 0.0f));
    run.capture.Frames(2);
    run.capture.SetCamera({1.0f, 0.0f, 1.0f}, Quat::Euler(-30.0f, 0.0f, 0.0f));
    // The camera already looks up, yet the first warning has used only about 2.5 of its three
    // seconds and holds the new one back. One second more takes it past the limit.
    run.Seconds(2.5f);
    EXPECT_EQ(run.Banner("CaptureWarningMessage"), "ar_help_too_close_to_wall");
    run.Seconds(1.0f);
    EXPECT_EQ(run.Banner("CaptureWarningMessage"), "ar_help_aim_on_floor");
}

// ---------------------------------------------------------------------------------------------
// Adding corners

TEST(CornerStepCorners, EachOfTheFirstThreeCornersHasItsEvent) {
    CornerRun run;
    run.BeginReturning();
    const std::pair<float, float> points[] = {{1, 1}, {3, 1}, {3, 3}, {1, 3}};
    // The null entry marks the fourth corner, which has just the general event and none of its
    // own.
    const char* const events[] = {"OrrinCapture::FirstCornerAdded",
                                  "OrrinCapture::SecondCornerAdded",
                                  "OrrinCapture::ThirdCornerAdded", nullptr};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Cleared for each corner, so the lists and the single vibration below belong to this
        // press alone.
        run.host.ClearRecords();
        ASSERT_EQ(run.PressAt("AddCornerButton", points[i].first, points[i].second), ORRIN_OK);
        std::vector<std::string> expected = {"OrrinCapture::CornerAdded"};
        if (events[i] != nullptr) {
            expected.push_back(events[i]);
        }
        // Compares the order as well: the general event comes first, then the one for the corner's
        // number.
        EXPECT_EQ(run.Events(), expected);
        EXPECT_EQ(run.host.vibrations.size(), 1u);
        EXPECT_EQ(run.capture.Capture().corners.size(), i + 1);
    }
}

TEST(CornerStepCorners, TheStartIsReportedWithTheModesInForce) {
    struct Case {
        bool windoors;
        bool tandorCircle;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {false, false, {"OrrinCapture::InitCompleted"}},
        {true, false, {"OrrinCapture::InitCompleted", "OrrinCapture::WithAi"}},
        {true,
         true,
         {"OrrinCapture::InitCompleted", "OrrinCapture::WithAi",
          "OrrinCapture::WithCornerDetection"}},
    };
    for (const Case& c : cases) {
        CornerRun run;
        run.capture.OpenArCapture();
        run.capture.Inside([&] {
            Config().IsWindoorsEnabled = c.windoors;
            Config().IsUsingTandorCircleMode = c.tandorCircle;
        });
        run.host.ClearRecords();
        run.capture.AddFloor();
        EXPECT_EQ(run.Events(), c.events) << c.windoors << c.tandorCircle;
        EXPECT_EQ(run.capture.Ui().Has("DisableTandorCircleButton"), c.tandorCircle);
        // Camera frames go to the recogniser, with the capture buttons, only in circle mode with
        // the recogniser on.
        run.Press("CornerFirstUseCloseButton");
        EXPECT_EQ(run.capture.Inside([] {
            return ArManager::Instance()
                ->ArCamera->gameObject()
                .GetComponent<ARCapturer>()
                ->isInCornerDetection();
        }),
                  c.windoors && c.tandorCircle);
    }
}

TEST(CornerStepCorners, ACornerTooCloseToAnotherIsRefusedWithAMessage) {
    CornerRun run;
    run.BeginReturning();
    // The first corner opens a door, so the button now offers to end it. A refused press that
    // wrongly switched the door state would show in the label and picture saved below.
    ASSERT_EQ(run.PressAt("AddDoorButton", 1.0f, 1.0f), ORRIN_OK);
    run.Seconds(3.5f);  // past the first corner's instructions
    run.host.ClearRecords();
    const std::string label = run.capture.Ui().TextOf("AddDoorLabel");
    const std::string sprite = run.capture.Ui().SpriteOf("AddDoorButtonImage");

    for (const char* button : {"AddCornerButton", "AddDoorButton"}) {
        SCOPED_TRACE(button);
        // About 0.036 m from the existing corner (0.02 by 0.03). The press itself succeeds,
        // because the button could be used; the refusal appears only in the message. With a single
        // corner there is no loop to close, so the point counts as a duplicate.
        EXPECT_EQ(run.PressAt(button, 1.02f, 1.03f), ORRIN_OK);
        EXPECT_EQ(run.Banner("HelpInstructionsMessage"), "DuplicateCorner");
        EXPECT_EQ(run.capture.Capture().corners.size(), 1u);
        EXPECT_EQ(run.capture.Ui().TextOf("AddDoorLabel"), label);
        EXPECT_EQ(run.capture.Ui().SpriteOf("AddDoorButtonImage"), sprite);
    }
    EXPECT_TRUE(run.Events().empty());
    EXPECT_TRUE(run.host.vibrations.empty());
}

// A press that places no corner reports none: no event, no vibration, no door change.
TEST(CornerStepCorners, APressThatPlacesNoCornerReportsNothing) {
    struct Case {
        const char* name;
        std::function<void(CornerRun&)> press;
        const char* state;
    };
    const Case cases[] = {
        {"no aim",
         [](CornerRun& run) {
             // Looking 30 degrees up, the aim finds no floor, so the press is accepted but has no
             // point to place a corner at.
             run.capture.SetCamera({1.0f, 0.0f, 1.0f}, Quat::Euler(-30.0f, 0.0f, 0.0f));
             run.capture.Frames(1);
             EXPECT_EQ(run.Press("AddDoorButton"), ORRIN_OK);
         },
         "Corners"},
        {"on the first corner, closing the room",
         [](CornerRun& run) { EXPECT_EQ(run.PressAt("AddDoorButton", 1.0f, 1.1f), ORRIN_OK); },
         "Height"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CornerRun run;
        run.BeginReturning();
        // Three corners are the setting for both rows: enough for the loop to close, with the
        // third corner's event already sent and then cleared.
        for (auto [x, z] : {std::pair{1.0f, 1.0f}, {3.0f, 1.0f}, {3.0f, 3.0f}}) {
            ASSERT_EQ(run.PressAt("AddCornerButton", x, z), ORRIN_OK);
        }
        const std::string label = run.capture.Ui().TextOf("AddDoorLabel");
        const std::string sprite = run.capture.Ui().SpriteOf("AddDoorButtonImage");
        run.host.ClearRecords();

        c.press(run);
        EXPECT_EQ(run.capture.Capture().state, c.state);
        EXPECT_EQ(run.capture.Capture().corners.size(), 3u);
        EXPECT_EQ(run.Count("OrrinCapture::CornerAdded"), 0u);
        EXPECT_EQ(run.Count("OrrinCapture::ThirdCornerAdded"), 0u);
        // Closing vibrates once for the room, not again for a corner.
        EXPECT_EQ(run.host.vibrations.size(), std::string_view(c.state) == "Height" ? 1u : 0u);
        // Read from the step's own widgets rather than from the screen, since the second row ends
        // in the height step, where the corner buttons are out of sight.
        run.WithStep([&](ProcessCaptureManager& step) {
            EXPECT_EQ(step.AddDoorLabel->text(), label);
            EXPECT_EQ(step.DoorButtonImage->sprite(), sprite);
        });
    }
}

TEST(CornerStepCorners, TheDoorButtonSaysWhatTheNextDoorPressDoes) {
    CornerRun run;
    run.BeginReturning();
    struct Step {
        const char* action;  // "door", "corner" or "undo"
        float x, z;
        const char* label;
        const char* sprite;
    };
    // Each row follows from the one before in a single run. The first matches no action and checks
    // the starting state. Door presses alternate between opening and ending a door, so after the
    // third one a door is open; the plain corner then makes the next door press a start again.
    const Step steps[] = {
        {"start", 0, 0, "Capture_StartDoor", "DoorEnd"},
        {"door", 1, 1, "Capture_StopDoor", "DoorStart"},
        {"door", 2, 1, "Capture_StartDoor", "DoorEnd"},
        {"door", 3, 1, "Capture_StopDoor", "DoorStart"},
        // The AR controller starts a new door after a plain corner, and says so.
        {"corner", 3, 2, "Capture_StartDoor", "DoorEnd"},
        {"door", 3, 3, "Capture_StopDoor", "DoorStart"},
        // Undoing the door's first corner leaves no door open.
        {"undo", 0, 0, "Capture_StartDoor", "DoorEnd"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(::testing::Message() << step.action << " " << step.x << ", " << step.z);
        const std::string_view action = step.action;
        if (action == "door") {
            ASSERT_EQ(run.PressAt("AddDoorButton", step.x, step.z), ORRIN_OK);
        } else if (action == "corner") {
            ASSERT_EQ(run.PressAt("AddCornerButton", step.x, step.z), ORRIN_OK);
        } else if (action == "undo") {
            ASSERT_EQ(run.Press("UndoButton"), ORRIN_OK);
            // Together with the frame inside Press this gives the undo two frames before the
            // button is read.
            run.capture.Frames(1);
        }
        EXPECT_EQ(run.capture.Ui().TextOf("AddDoorLabel"), step.label);
        EXPECT_EQ(run.capture.Ui().SpriteOf("AddDoorButtonImage"), step.sprite);
    }
}

TEST(CornerStepCorners, TheCloseRoomButtonShowsWhileTheLoopCanCloseAndClosesIt) {
    CornerRun run;
    run.BeginReturning();
    for (auto [x, z] : {std::pair{1.0f, 1.0f}, {3.0f, 1.0f}, {3.0f, 3.0f}}) {
        ASSERT_EQ(run.PressAt("AddCornerButton", x, z), ORRIN_OK);
    }
    // Three corners are placed and the aim is away from the first of them: the button is not
    // offered, and pressing it by name is refused.
    run.capture.AimAtFloor(2.0f, 3.0f);
    EXPECT_FALSE(run.capture.Ui().Has("CloseRoomButton"));
    EXPECT_NE(run.Press("CloseRoomButton"), ORRIN_OK);
    ASSERT_EQ(run.PressAt("AddCornerButton", 1.0f, 3.0f), ORRIN_OK);
    run.capture.AimAtFloor(2.0f, 2.0f);
    EXPECT_TRUE(run.capture.Ui().Has("CloseRoomButton"));
    EXPECT_EQ(run.Press("CloseRoomButton"), ORRIN_OK);
    EXPECT_EQ(run.capture.Capture().state, "Height");
    // Three walls join the four corners in order, and closing adds the fourth, from the last
    // corner back to the first.
    EXPECT_EQ(run.capture.Capture().walls.size(), 4u);
}

TEST(CornerStepCorners, WithTheDepthSensorTheButtonsComeAtOnceAndCornersAreQuieter) {
    CornerRun run([](orrin_options& options) { options.has_depth_sensor = 1; });
    run.Begin([] { Config().AiConfig.IsLidarPrototypeEnabled = true; });
    // No popup of the module's own for the depth-sensor introduction: the buttons come at once.
    EXPECT_FALSE(run.capture.Ui().Has("CornerFirstUsePopup"));
    EXPECT_TRUE(run.capture.Ui().Has("AddCornerButton"));
    EXPECT_FALSE(run.capture.Ui().Has("ReadyToGoMessage"));

    run.host.ClearRecords();
    ASSERT_EQ(run.PressAt("AddCornerButton", 1.0f, 1.0f), ORRIN_OK);
    // The depth-sensor step hears of each corner placed by hand.
    EXPECT_EQ(run.Events(), (std::vector<std::string>{"OrrinCapture::CornerAdded",
                                                      "OrrinCapture::LidarManualCorner"}));
    EXPECT_EQ(run.Banner("HelpInstructionsMessage"), "(hidden)");
    ASSERT_EQ(run.PressAt("AddCornerButton", 3.0f, 1.0f), ORRIN_OK);
    EXPECT_EQ(run.Count("OrrinCapture::SecondCornerAdded"), 1u);

    // While the depth-sensor step aims at walls, the add buttons do nothing.
    run.capture.Inside([] {
        testing::StepBehind<ProcessLidarCapture>(
            CaptureProcessManager::Instance()->ProcessLidarCapture)
            .IsInWallMode = true;
    });
    run.host.ClearRecords();
    for (const char* button : {"AddCornerButton", "AddDoorButton"}) {
        EXPECT_EQ(run.PressAt(button, 3.0f, 3.0f), ORRIN_OK);
    }
    EXPECT_EQ(run.capture.Capture().corners.size(), 2u);
    EXPECT_TRUE(run.Events().empty());
    EXPECT_EQ(run.Banner("HelpInstructionsMessage"), "(hidden)");
}

TEST(CornerStepCorners, ButtonsOutOfSightCannotBePressed) {
    struct Case {
        const char* button;
        const char* when;
    };
    const Case cases[] = {
        {"AddCornerButton", "before the floor"},
        {"AddDoorButton", "before the floor"},
        {"CornerFirstUseCloseButton", "before the floor"},
        {"AddCornerButton", "during the introduction"},
        {"CloseRoomButton", "during the introduction"},
        {"DisableTandorCircleButton", "without the Tandor circle"},
        {"CornerFirstUseCloseButton", "for a returning user"},
        {"AddDoorButton", "in the height step"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.button << " " << c.when);
        CornerRun run;
        const std::string_view when = c.when;
        if (when == "before the floor") {
            run.capture.OpenArCapture();
        } else if (when == "for a returning user" || when == "in the height step") {
            run.BeginReturning();
        } else {
            run.Begin();
        }
        if (when == "in the height step") {
            for (auto [x, z] : {std::pair{1.0f, 1.0f}, {3.0f, 1.0f}, {3.0f, 3.0f}}) {
                run.capture.AddCornerExactly(x, z);
            }
            run.capture.Inside([] { CaptureProcessManager::Instance()->OnRoomClosed(); });
            run.capture.Frames(1);
        }
        run.host.ClearRecords();
        EXPECT_EQ(orrin_press(run.host.module(), c.button), ORRIN_ERROR_NOT_INTERACTABLE);
        EXPECT_EQ(run.host.Errors().size(), 1u);
        EXPECT_TRUE(run.Events().empty());
    }
}

// ---------------------------------------------------------------------------------------------
// The Tandor-circle mode

// With the circle off, corners are added by hand: the add-corner button comes and goes with the
// toggle, and waits for the introduction like the other capture buttons.
TEST(CornerStepTandorCircle, TheAddCornerButtonShowsWhileTheCircleIsOff) {
    for (const bool introductionFirst : {false, true}) {
        SCOPED_TRACE(introductionFirst ? "toggled during the introduction" : "returning user");
        CornerRun run;
        if (introductionFirst) {
            run.Begin(UseTandorCircle);
        } else {
            run.BeginReturning(UseTandorCircle);
        }
        EXPECT_FALSE(run.capture.Ui().Has("AddCornerButton"));
        if (introductionFirst) {
            // The toggle is there during the introduction; the button waits for the others.
            EXPECT_EQ(run.Press("DisableTandorCircleButton"), ORRIN_OK);
            EXPECT_FALSE(run.capture.Ui().Has("AddCornerButton"));
            EXPECT_EQ(run.Press("CornerFirstUseCloseButton"), ORRIN_OK);
        } else {
            EXPECT_EQ(run.Press("DisableTandorCircleButton"), ORRIN_OK);
        }
        run.Seconds(0.5f);
        ASSERT_TRUE(run.capture.Ui().IsShown("AddCornerButton"));
        EXPECT_EQ(run.PressAt("AddCornerButton", 1.0f, 1.0f), ORRIN_OK);
        EXPECT_EQ(run.capture.Capture().corners.size(), 1u);

        EXPECT_EQ(run.Press("DisableTandorCircleButton"), ORRIN_OK);
        EXPECT_FALSE(run.capture.Ui().Has("AddCornerButton"));
        EXPECT_EQ(orrin_press(run.host.module(), "AddCornerButton"), ORRIN_ERROR_NOT_INTERACTABLE);
    }
}

TEST(CornerStepTandorCircle, TheToggleSwitchesTheModeWithAToastAndItsPicture) {
    CornerRun run;
    run.Begin(UseTandorCircle);
    EXPECT_FALSE(run.capture.Ui().Has("AddCornerButton"));
    EXPECT_EQ(run.capture.Ui().SpriteOf("DisableTandorCircleButton"), "TandorCircleOn");

    struct Case {
        bool disabled;
        const char* toast;
        const char* sprite;
    };
    for (const Case& c : {Case{true, "Capture_AutoHintDisabled", "TandorCircleOff"},
                          Case{false, "Capture_AutoHintEnabled", "TandorCircleOn"}}) {
        EXPECT_EQ(run.Press("DisableTandorCircleButton"), ORRIN_OK);
        EXPECT_EQ(run.capture.Inside([] { return ArManager::Instance()->IsTandorCircleDisabled; }),
                  c.disabled);
        EXPECT_EQ(run.capture.Ui().SpriteOf("DisableTandorCircleButton"), c.sprite);
        EXPECT_EQ(run.Toasts(), std::vector<std::string>{c.toast});
        run.Seconds(3.1f);  // the toast's turn is over
    }
}

// Drives the countdown by hand with a detected corner of the test's choosing: the step's own
// per-frame hook is paused, as the AR controller's aimed corner answers none for now.
class CornerStepCountdownTest : public ::testing::Test {
protected:
    CornerStepCountdownTest() {
        run.BeginReturning(UseTandorCircle);
        run.Seconds(6.5f);  // past the ready-to-go banner and its instructions
        run.WithStep([](ProcessCaptureManager& step) { step.SetEnabled(false); });
        run.capture.AimAtFloor(2.0f, 2.0f);
    }
    DetectedCornerActor* MakeDetectedCorner() {
        return run.capture.Inside([] {
            ArManager& arManager = *ArManager::Instance();
            return arManager.ArObjectFactory->InstantiateDetectedCornerActor(
                arManager.GetParentTransform(), {2.0f, CaptureDriver::kFloorY, 2.0f},
                arManager.listCurrentDetectedCorners);
        });
    }
    // One frame of the countdown with `aimed` under the aim.
    void Frame(const platform::Ref<DetectedCornerActor>& aimed) {
        run.WithStep([&](ProcessCaptureManager& step) { step.UpdateTandorCircle(aimed.get()); });
        run.capture.Frames(1);
    }
    bool CountdownShown() { return run.capture.Ui().Has("AddCornerQteButton"); }
    float TimeLeft() {
        return run.WithStep(
            [](ProcessCaptureManager& step) { return step.timeBeforeAutoAdding(); });
    }
    bool Counting() {
        return run.WithStep([](ProcessCaptureManager& step) { return step.isAutoMarking(); });
    }

    CornerRun run;
};

TEST_F(CornerStepCountdownTest, TheFirstFrameStartsTheCountdownAndTheNextOnesAdvanceIt) {
    const platform::Ref<DetectedCornerActor> corner = MakeDetectedCorner();
    EXPECT_FALSE(CountdownShown());
    Frame(corner);
    EXPECT_TRUE(Counting());
    // The first call sets the full 1.5 seconds and takes nothing off. The second takes off one
    // frame, leaving about 1.483.
    EXPECT_FLOAT_EQ(TimeLeft(), 1.5f);
    EXPECT_TRUE(CountdownShown());
    Frame(corner);
    EXPECT_FLOAT_EQ(TimeLeft(), 1.5f - 1.0f / 60.0f);

    // The aim leaves the corner: the countdown stops and its button goes.
    Frame(nullptr);
    EXPECT_FALSE(Counting());
    // The countdown stops at once, but its button needs a few frames to leave the screen, 18 here.
    run.Seconds(0.3f);
    EXPECT_FALSE(CountdownShown());
    EXPECT_EQ(run.capture.Capture().corners.size(), 0u);
}

TEST_F(CornerStepCountdownTest, TheCountdownRunningOutAddsTheCornerOnce) {
    const platform::Ref<DetectedCornerActor> corner = MakeDetectedCorner();
    run.host.ClearRecords();
    Frame(corner);
    int advancing = 0;
    while (Counting() && advancing < 120) {
        Frame(corner);
        ++advancing;
    }
    // 1.5 s of 60 frames a second, give or take the rounding of the frame times.
    EXPECT_NEAR(advancing, 90, 1);
    EXPECT_EQ(run.capture.Capture().corners.size(), 1u);
    EXPECT_EQ(run.Count("OrrinCapture::CornerAdded"), 1u);
    EXPECT_EQ(run.Count("OrrinCapture::AutoCornerAdded"), 1u);
    EXPECT_TRUE(run.capture.Inside([] {
        return testing::StepBehind<ProcessCaptureManager>(
                   CaptureProcessManager::Instance()->ProcessCaptureManager)
            .AddCornerQteButton->isShowingFilledAnimation();
    }));
}

TEST_F(CornerStepCountdownTest, RunningOutOnTheClosingCornerClosesTheRoomWithoutACorner) {
    for (auto [x, z] : {std::pair{1.0f, 1.0f}, {3.0f, 1.0f}, {3.0f, 3.0f}, {1.0f, 3.0f}}) {
        run.capture.AddCornerExactly(x, z);
    }
    run.capture.AimAtFloor(2.0f, 2.0f);
    const platform::Ref<DetectedCornerActor> closing =
        run.capture.Inside([] { return ArManager::Instance()->firstCornerCloseRoomActor.get(); });
    ASSERT_TRUE(run.capture.Inside([&] { return closing && closing->IsClosingCorner; }));
    ASSERT_TRUE(run.capture.Ui().Has("CloseRoomButton"));
    run.host.ClearRecords();
    for (int frame = 0; frame < 120 && run.capture.Capture().state == "Corners"; ++frame) {
        Frame(closing);
    }
    EXPECT_EQ(run.capture.Capture().state, "Height");
    EXPECT_EQ(run.capture.Capture().corners.size(), 4u);
    EXPECT_EQ(run.capture.Capture().walls.size(), 4u);
    EXPECT_EQ(run.Count("OrrinCapture::RoomClosed"), 1u);
    EXPECT_EQ(run.Count("OrrinCapture::CornerAdded"), 0u);
}

TEST_F(CornerStepCountdownTest, TheDetectedCornersRingShowsTheTimeLeft) {
    const platform::Ref<DetectedCornerActor> corner = MakeDetectedCorner();
    Frame(corner);
    for (int i = 0; i < 45; ++i) {
        Frame(corner);
    }
    const float arc = run.capture.Inside(
        [&] { return corner->CircularProgressBar->Renderer->material()->GetFloat("_Arc2"); });
    EXPECT_NEAR(arc, 360.0f * TimeLeft() / 1.5f, 1e-3f);
    EXPECT_NEAR(arc, 180.0f, 1.0f);
}

TEST_F(CornerStepCountdownTest, SwitchingTheModeOffStopsARunningCountdown) {
    const platform::Ref<DetectedCornerActor> corner = MakeDetectedCorner();
    Frame(corner);
    Frame(corner);
    ASSERT_TRUE(CountdownShown());
    EXPECT_EQ(run.Press("DisableTandorCircleButton"), ORRIN_OK);
    EXPECT_FALSE(Counting());
    EXPECT_FALSE(run.capture.Inside([&] { return static_cast<bool>(corner); }));
    EXPECT_TRUE(run.capture.Inside(
        [] { return ArManager::Instance()->listCurrentDetectedCorners.empty(); }));
    run.Seconds(0.3f);
    EXPECT_FALSE(CountdownShown());
    EXPECT_EQ(run.capture.Capture().corners.size(), 0u);
}

}  // namespace
}  // namespace orrin
