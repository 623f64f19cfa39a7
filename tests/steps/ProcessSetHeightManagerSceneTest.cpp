// The height step driven through the C interface: its introduction, the marker on the aimed
// wall, the set-height button and the room height it gives the result.

#include <gtest/gtest.h>
#include <simdjson.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "actors/WallActor.h"
#include "bridge/ConfigManager.h"
#include "bridge/PrefsHelper.h"
#include "capture/ArManager.h"
#include "capture/CaptureProcessManager.h"
#include "platform/math/Quat.h"
#include "platform/scene/SceneObject.h"
#include "steps/ProcessSetHeightManager.h"
#include "support/CaptureDriver.h"
#include "support/StepBehind.h"
#include "support/TestHost.h"
#include "support/VectorMatchers.h"

namespace orrin {
namespace {

using platform::Quat;
using platform::Vec3;
using testing::CaptureDriver;
using testing::HostHelp;
using testing::Near;
using testing::TempDir;
using testing::TestHost;

// World heights below are written as kFloorY plus metres above the floor, since the step measures
// from the floor and not from the world origin.
constexpr float kFloorY = CaptureDriver::kFloorY;

// A copy of the marker's state, taken inside the module so that tests can compare it outside. The
// default, inactive at the origin, also stands for a marker object that does not exist.
struct Marker {
    bool active = false;
    Vec3 position;
    Vec3 forward;
    Vec3 right;
};

// One module in the AR capture scene with a closed 2 m square room: corners (1, 1), (3, 1),
// (3, 3), (1, 3) on the floor at kFloorY, so the walls stand at x = 1, x = 3, z = 1 and z = 3.
class HeightSession {
public:
    // `configure` reaches the host before the module is used, which is how a test chooses its data
    // directory. The scene has to be open before the floor plane is reported to it.
    explicit HeightSession(const std::function<void(orrin_options&)>& configure = {})
        : host(configure) {
        capture.OpenArCapture();
        capture.AddFloor();
    }

    // `prepare` runs inside the module after the corners and before the room closes.
    void CloseSquareRoom(const std::function<void()>& prepare = {}) {
        for (auto [x, z] : {std::pair{1.0f, 1.0f}, {3.0f, 1.0f}, {3.0f, 3.0f}, {1.0f, 3.0f}}) {
            EXPECT_TRUE(capture.AddCornerAt(x, z));
        }
        if (prepare) {
            capture.Inside(prepare);
        }
        capture.Inside([] { CaptureProcessManager::Instance()->OnRoomClosed(); });
        capture.Frames(1);
    }
    void CloseIntroduction() {
        EXPECT_EQ(orrin_press(host.module(), "HeightFirstUseCloseButton"), ORRIN_OK);
    }
    // The camera at `position` turned by `yaw` degrees (0 looks along +z), level; one frame.
    void Look(Vec3 position, float yaw) {
        capture.SetCamera(position, Quat::Euler(0.0f, yaw, 0.0f));
        capture.Frames(1);
    }
    // Level at the far wall z = 3 from the middle of the room, `height` above the floor.
    void LookAtFarWall(float height) { Look({2.0f, kFloorY + height, 2.0f}, 0.0f); }
    void LookAtTheSky() {
        capture.SetCamera({2.0f, 0.0f, 2.0f}, Quat::Euler(-89.0f, 0.0f, 0.0f));
        capture.Frames(1);
    }

    ProcessSetHeightManager& Step() {
        return testing::StepBehind<ProcessSetHeightManager>(
            CaptureProcessManager::Instance()->ProcessSetHeightManager);
    }
    float CurrentHeight() {
        return capture.Inside([this] { return Step().currentHeight; });
    }
    bool IsInit() {
        return capture.Inside([this] { return Step().IsInit(); });
    }
    Marker MarkerNow() {
        return capture.Inside([this] {
            const platform::SceneObject* object = Step().SetHeightPointer.get();
            if (object == nullptr) {
                return Marker{};
            }
            const platform::Transform& t = object->transform();
            return Marker{object->activeInHierarchy(), t.position(), t.forward(), t.right()};
        });
    }
    std::vector<double> WallHeights() {
        std::vector<double> heights;
        for (const auto& wall : capture.Capture().walls) {
            heights.push_back(wall.height);
        }
        return heights;
    }
    std::string HostHelpType() {
        const auto help = capture.Capture().hostHelp;
        return help ? help->type : "";
    }
    int HeightSetEvents() {
        const auto calls = host.CallsTo("sendAnalyticsEvent");
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [](const auto& call) {
            return call.args.at(0).string == "OrrinCapture::HeightSet";
        }));
    }
    // The room handed to the host when the capture finishes now.
    double FinishedRoomHeight() {
        capture.Inside([] { CaptureProcessManager::Instance()->FinishCapture(); });
        const auto rooms = host.CallsTo("closeRoom");
        EXPECT_EQ(rooms.size(), 1u);
        if (rooms.empty()) {
            return -1.0;
        }
        roomText = rooms.back().args.at(0).string;
        return roomParser.parse(roomText)["RoomHeight"].get_double().value();
    }

    // `capture` holds a reference to `host`, so the host is declared first: it is built before the
    // driver and destroyed after it.
    TestHost host;
    CaptureDriver capture{host};

private:
    simdjson::dom::parser roomParser;
    std::string roomText;
};

ArCaptureConfig& Config() {
    return *ConfigManager::Current();
}

// --- The introduction -------------------------------------------------------------------------

TEST(HeightStepIntroductionTest, TheStepWaitsForItsIntroductionOnlyTheFirstTime) {
    struct Case {
        const char* name;
        bool shownBefore;
        bool nativeAnimations;
        bool lidarPrototype;
        bool followsAtOnce;
        bool modulePopup;
        bool hostHelp;
    };
    const Case cases[] = {
        {"first time, module's popup", false, false, false, false, true, false},
        {"first time, host's help", false, true, false, false, false, true},
        {"shown in an earlier capture", true, false, false, true, false, false},
        {"depth-sensor prototype", false, false, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeightSession session;
        session.CloseSquareRoom([&] {
            if (c.shownBefore) {
                PrefsHelper::Of(platform::Player::Current())
                    .WriteInt(PrefsHelper::PREFS_HAS_SHOWN_SET_HEIGHT, 1);
            }
            Config().IsUsingNativeAnimations = c.nativeAnimations;
            Config().AiConfig.IsLidarPrototypeEnabled = c.lidarPrototype;
        });
        ASSERT_EQ(session.capture.Capture().state, "Height");
        EXPECT_EQ(session.IsInit(), c.followsAtOnce);
        EXPECT_EQ(session.capture.Ui().IsShown("HeightFirstUsePopup"), c.modulePopup);
        EXPECT_EQ(session.capture.Ui().IsShown("HeightFirstUseCloseButton"), c.modulePopup);
        EXPECT_EQ(session.HostHelpType() == "SET_HEIGHT", c.hostHelp);
        EXPECT_EQ(session.capture.Ui().IsShown("HeightHelpMessage"), c.followsAtOnce);

        session.LookAtFarWall(2.5f);
        if (c.followsAtOnce) {
            EXPECT_NEAR(session.CurrentHeight(), 2.5f, 1e-4f);
            EXPECT_TRUE(session.MarkerNow().active);
            EXPECT_TRUE(session.capture.Ui().IsShown("SetHeightButton"));
        } else {
            // Nothing follows the aim behind the introduction, not even the walls.
            EXPECT_EQ(session.CurrentHeight(), 0.0f);
            EXPECT_FALSE(session.MarkerNow().active);
            EXPECT_FALSE(session.capture.Ui().IsShown("SetHeightButton"));
            for (double height : session.WallHeights()) {
                EXPECT_DOUBLE_EQ(height, WallActor::WALL_SIZE);
            }
        }
        EXPECT_TRUE(session.host.Errors().empty());
    }
}

TEST(HeightStepIntroductionTest, ClosingTheIntroductionStartsTheStepAndIsRemembered) {
    struct Case {
        const char* name;
        bool nativeAnimations;
    };
    for (const Case& c :
         {Case{"the popup's close control", false}, Case{"the host's help closed", true}}) {
        SCOPED_TRACE(c.name);
        HeightSession session;
        session.CloseSquareRoom([&] { Config().IsUsingNativeAnimations = c.nativeAnimations; });
        ASSERT_FALSE(session.IsInit());

        if (c.nativeAnimations) {
            EXPECT_EQ(session.host.Send("ArNativeMessageReceiver", "OnNativeMessageReceived",
                                        R"({"Type":4})"),
                      ORRIN_OK);
            EXPECT_EQ(session.capture.Capture().hostHelp, (HostHelp{"SET_HEIGHT", false}));
        } else {
            session.CloseIntroduction();
            // Closed once: the popup takes no second press while it fades out.
            EXPECT_EQ(orrin_press(session.host.module(), "HeightFirstUseCloseButton"),
                      ORRIN_ERROR_NOT_INTERACTABLE);
            session.host.ClearRecords();
        }
        EXPECT_TRUE(session.IsInit());
        EXPECT_EQ(session.capture.Inside([] {
            return PrefsHelper::Of(platform::Player::Current())
                .ReadInt(PrefsHelper::PREFS_HAS_SHOWN_SET_HEIGHT);
        }),
                  1);

        session.capture.Frames(30);  // past the popup's fade
        EXPECT_FALSE(session.capture.Ui().Has("HeightFirstUsePopup"));
        EXPECT_TRUE(session.capture.Ui().IsShown("HeightHelpMessage"));
        session.LookAtFarWall(2.5f);
        EXPECT_NEAR(session.CurrentHeight(), 2.5f, 1e-4f);
        EXPECT_TRUE(session.capture.Ui().IsShown("SetHeightButton"));
        EXPECT_TRUE(session.host.Errors().empty());
    }
}

TEST(HeightStepIntroductionTest, ThePopupShowsOncePerDataDirectory) {
    struct Case {
        const char* name;
        bool closedInFirstRun;
        bool popupInSecondRun;
    };
    for (const Case& c : {Case{"closed in the first run", true, false},
                          Case{"left open in the first run", false, true}}) {
        SCOPED_TRACE(c.name);
        // The directory is declared outside both sessions, so it outlives them and the second
        // module finds what the first one stored.
        TempDir dataDir;
        const std::string path = dataDir.str();
        // The options take a bare pointer, so `path` must live as long as the sessions configured
        // with it. A temporary string here would leave data_dir dangling.
        const auto sameDirectory = [&path](orrin_options& options) {
            options.data_dir = path.c_str();
        };
        {
            // The inner scope shuts the first module down before the second one opens the same
            // directory.
            HeightSession first(sameDirectory);
            first.CloseSquareRoom();
            ASSERT_TRUE(first.capture.Ui().IsShown("HeightFirstUsePopup"));
            if (c.closedInFirstRun) {
                first.CloseIntroduction();
            }
        }
        HeightSession second(sameDirectory);
        second.CloseSquareRoom();
        // Closing the introduction is what is remembered, not showing it: a popup left open in the
        // first run comes back in the second.
        EXPECT_EQ(second.capture.Ui().IsShown("HeightFirstUsePopup"), c.popupInSecondRun);
        EXPECT_EQ(second.IsInit(), !c.popupInSecondRun);
    }
}

// --- Following the aim ------------------------------------------------------------------------

class HeightStepSceneTest : public ::testing::Test {
protected:
    // Leaves the step started and its popup gone, so each test begins with a step that follows the
    // aim. A press that fails here is reported in the test that uses the fixture.
    HeightStepSceneTest() {
        session.CloseSquareRoom();
        session.CloseIntroduction();
        session.capture.Frames(30);  // past the popup's fade
    }

    HeightSession session;
};

// In order, in one capture: the marker shows, hides and shows again as the aim moves.
TEST_F(HeightStepSceneTest, TheMarkerSitsOnTheAimedWallFacingAwayAndShowsTheHeight) {
    struct Case {
        const char* name;
        Vec3 camera;
        float yaw;
        bool shown;
        Vec3 marker;     // world position on the wall
        Vec3 wallAlong;  // the wall's direction
        const char* label;
    };
    // The marker is expected where the level view ray meets the wall. From (2, 2) yaw 0 runs along
    // +z to z = 3, yaw 90 along +x to x = 3 and yaw 180 back to z = 1. From outside at z = 4.5,
    // yaw 180 meets the far wall at z = 3. At 0.3 m the ray still hits a wall, but the height is
    // too low to count.
    const Case cases[] = {
        {"far wall",
         {2.0f, kFloorY + 2.5f, 2.0f},
         0.0f,
         true,
         {2.0f, kFloorY + 2.5f, 3.0f},
         {1, 0, 0},
         "2.50M"},
        {"too low", {2.0f, kFloorY + 0.3f, 2.0f}, 0.0f, false, {}, {}, nullptr},
        {"near wall",
         {2.0f, kFloorY + 1.8f, 2.0f},
         180.0f,
         true,
         {2.0f, kFloorY + 1.8f, 1.0f},
         {1, 0, 0},
         "1.80M"},
        {"side wall",
         {2.0f, kFloorY + 2.0f, 2.0f},
         90.0f,
         true,
         {3.0f, kFloorY + 2.0f, 2.0f},
         {0, 0, 1},
         "2.00M"},
        {"just above the lowest",
         {2.0f, kFloorY + 0.6f, 2.0f},
         0.0f,
         true,
         {2.0f, kFloorY + 0.6f, 3.0f},
         {1, 0, 0},
         "0.60M"},
        {"far wall from outside",
         {2.0f, kFloorY + 2.2f, 4.5f},
         180.0f,
         true,
         {2.0f, kFloorY + 2.2f, 3.0f},
         {1, 0, 0},
         "2.20M"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session.Look(c.camera, c.yaw);
        const Marker marker = session.MarkerNow();
        EXPECT_EQ(marker.active, c.shown);
        EXPECT_EQ(session.capture.Ui().IsShown("SetHeightButton"), c.shown);
        if (!c.shown) {
            EXPECT_EQ(session.CurrentHeight(), 0.0f);
            // A hidden row has no marker pose or label to compare; its empty vectors are
            // placeholders.
            continue;
        }
        EXPECT_NEAR(session.CurrentHeight(), c.marker.y - kFloorY, 1e-4f);
        EXPECT_TRUE(Near(marker.position, c.marker));
        // The marker's right axis may point either way along the wall, so only the size of the dot
        // product counts: 1 means parallel.
        EXPECT_NEAR(std::fabs(Vec3::Dot(marker.right, c.wallAlong)), 1.0f, 1e-4f);
        // The marker's forward axis points away from the viewer. From outside, the way from camera
        // to marker is (0, 0, -1.5), so forward has to turn to -z there, while the first row needs
        // +z on the same wall.
        EXPECT_GT(Vec3::Dot(marker.forward, marker.position - c.camera), 0.0f);
        const auto label = session.capture.Ui().Find("SetHeightDistanceLabel");
        ASSERT_TRUE(label.has_value());
        EXPECT_EQ(label->text, c.label);
    }
    // The last row leaves the marker shown, so this checks that losing the wall hides it and
    // resets the height.
    session.LookAtTheSky();
    EXPECT_FALSE(session.MarkerNow().active);
    EXPECT_FALSE(session.capture.Ui().IsShown("SetHeightButton"));
    EXPECT_EQ(session.CurrentHeight(), 0.0f);
    EXPECT_TRUE(session.host.Errors().empty());
}

// The exact limits, which aiming through the camera cannot hit to the last bit.
TEST_F(HeightStepSceneTest, OnlyAHeightAboveHalfAMetreOnAWallCounts) {
    struct Case {
        const char* name;
        bool withWall;
        float height;
        bool markerShown;
        float currentHeight;
    };
    const Case cases[] = {
        {"exactly 0.5 m", true, 0.5f, false, 0.0f},
        {"just above 0.5 m", true, 0.5001f, true, 0.5001f},
        {"a height without a wall", false, 2.0f, true, 0.0f},
        {"nothing aimed at", false, 0.0f, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [shown, height] = session.capture.Inside([&] {
            ProcessSetHeightManager& step = session.Step();
            WallActor* wall = ArManager::Instance()->listWallActors.front().get();
            step.UpdateHeight({{2.0f, c.height, 3.0f}, Quat::identity()},
                              c.withWall ? wall : nullptr, c.height);
            return std::pair{step.SetHeightPointer->activeSelf(), step.currentHeight};
        });
        EXPECT_EQ(shown, c.markerShown);
        EXPECT_EQ(height, c.currentHeight);
    }
    EXPECT_TRUE(session.host.Errors().empty());
}

TEST_F(HeightStepSceneTest, AHeightThatIsNotANumberIsRefusedAndChangesNothing) {
    session.LookAtFarWall(2.5f);
    const size_t errorsBefore = session.host.Errors().size();
    const float height = session.capture.Inside([this] {
        ProcessSetHeightManager& step = session.Step();
        step.UpdateHeight({{2.0f, 2.0f, 3.0f}, Quat::identity()},
                          ArManager::Instance()->listWallActors.front().get(),
                          std::numeric_limits<float>::quiet_NaN());
        return step.currentHeight;
    });
    EXPECT_NEAR(height, 2.5f, 1e-4f);
    EXPECT_EQ(session.host.Errors().size(), errorsBefore + 1);
    EXPECT_TRUE(session.MarkerNow().active);
}

// --- Confirming -------------------------------------------------------------------------------

TEST(HeightStepConfirmTest, TheHeightIsConfirmedOnlyWhenAboveZero) {
    enum class Aim { FarWall, TooLow, Sky };
    struct Case {
        const char* name;
        bool tandorCircle;
        Aim aim;
        std::optional<float> forcedHeight;  // set by hand after aiming
        bool buttonShown;
        bool circleButtonShown;
        bool confirmed;
    };
    const Case cases[] = {
        {"aimed at 2.5 m", false, Aim::FarWall, std::nullopt, true, false, true},
        {"aimed too low", false, Aim::TooLow, std::nullopt, false, false, false},
        {"looking at the sky", false, Aim::Sky, std::nullopt, false, false, false},
        {"a negative height", false, Aim::Sky, -1.0f, false, false, false},
        {"Tandor-circle mode", true, Aim::FarWall, std::nullopt, false, true, true},
        {"Tandor-circle mode aimed too low", true, Aim::TooLow, std::nullopt, false, false, false},
        {"Tandor-circle mode at the sky", true, Aim::Sky, std::nullopt, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeightSession session;
        session.CloseSquareRoom([&] { Config().IsUsingTandorCircleMode = c.tandorCircle; });
        session.CloseIntroduction();
        switch (c.aim) {
            case Aim::FarWall:
                session.LookAtFarWall(2.5f);
                break;
            case Aim::TooLow:
                session.LookAtFarWall(0.3f);
                break;
            case Aim::Sky:
                session.LookAtTheSky();
                break;
        }
        if (c.forcedHeight) {
            session.capture.Inside([&] { session.Step().currentHeight = *c.forcedHeight; });
        }
        ASSERT_EQ(session.capture.Ui().IsShown("SetHeightButton"), c.buttonShown);
        ASSERT_EQ(session.capture.Ui().IsShown("CircleSetHeightButton"), c.circleButtonShown);
        const size_t vibrationsBefore = session.host.vibrations.size();
        if (c.buttonShown) {
            EXPECT_EQ(orrin_press(session.host.module(), "SetHeightButton"), ORRIN_OK);
        } else if (c.circleButtonShown) {
            EXPECT_EQ(orrin_press(session.host.module(), "CircleSetHeightButton"), ORRIN_OK);
        } else {
            // The step's own operation, as another control of the scene calls it.
            session.capture.Inside([&] { session.Step().OnHeightSetClick(); });
        }
        session.capture.Frames(1);

        EXPECT_EQ(session.capture.Capture().state, c.confirmed ? "Windoors" : "Height");
        EXPECT_EQ(session.HeightSetEvents(), c.confirmed ? 1 : 0);
        EXPECT_EQ(session.host.vibrations.size() - vibrationsBefore, c.confirmed ? 1u : 0u);
        EXPECT_TRUE(session.host.Errors().empty());
    }
}

TEST_F(HeightStepSceneTest, TheConfirmedHeightIsTheRoomHeightOfTheResult) {
    session.LookAtFarWall(2.35f);
    ASSERT_EQ(orrin_press(session.host.module(), "SetHeightButton"), ORRIN_OK);
    session.capture.Frames(1);
    ASSERT_EQ(session.capture.Capture().state, "Windoors");

    // Looking elsewhere later moves neither the walls nor the confirmed height.
    session.LookAtTheSky();
    // One metre on a wall is a height the step would accept, so a step that still followed the aim
    // would show up as 1.0 instead of 2.35 in the walls or in the result.
    session.LookAtFarWall(1.0f);
    for (double height : session.WallHeights()) {
        EXPECT_NEAR(height, 2.35, 1e-4);
    }
    EXPECT_NEAR(session.FinishedRoomHeight(), 2.35, 1e-4);
    EXPECT_TRUE(session.host.Errors().empty());
}

TEST_F(HeightStepSceneTest, AConfirmationOutsideTheStepIsRefused) {
    session.LookAtFarWall(2.5f);
    ASSERT_EQ(orrin_press(session.host.module(), "SetHeightButton"), ORRIN_OK);
    session.capture.Frames(1);
    ASSERT_EQ(session.capture.Capture().state, "Windoors");
    const size_t vibrations = session.host.vibrations.size();

    // A height was confirmed just before, so it is the capture's state that refuses this call. The
    // single event comes from the first confirmation, and the refusal adds one error but no
    // vibration.
    session.capture.Inside([this] { session.Step().OnHeightSetClick(); });
    EXPECT_EQ(session.capture.Capture().state, "Windoors");
    EXPECT_EQ(session.HeightSetEvents(), 1);
    EXPECT_EQ(session.host.vibrations.size(), vibrations);
    EXPECT_EQ(session.host.Errors().size(), 1u);
}

TEST(HeightStepLidarTest, TheDepthSensorCeilingIsTheRoomHeightWithThePrototypeOnly) {
    struct Case {
        const char* name;
        bool lidarPrototype;
        float ceiling;
        double roomHeight;
        size_t errors;
    };
    // Without the prototype the ceiling is ignored silently and the room height is 0. With it, a
    // value that is not finite also gives 0, but is reported as an error.
    const Case cases[] = {
        {"with the prototype", true, 2.7f, 2.7, 0},
        {"without the prototype", false, 2.7f, 0.0, 0},
        {"a ceiling that is not a number", true, std::numeric_limits<float>::infinity(), 0.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeightSession session;
        session.CloseSquareRoom(
            [&] { Config().AiConfig.IsLidarPrototypeEnabled = c.lidarPrototype; });
        // Looking away from the walls keeps the aimed height at 0, so a room height above 0 can
        // only come from the ceiling.
        session.LookAtTheSky();
        // As the state machine does when it closes the room over a measured ceiling: the
        // height arrives and the capture moves on before the step shows anything.
        const bool markerShown = session.capture.Inside([&] {
            session.Step().SetHeightFromLidar(c.ceiling);
            return session.Step().SetHeightPointer->activeSelf();
        });
        // The marker is checked only for the accepted ceiling; the other two rows are judged by
        // the room height and the errors.
        if (c.lidarPrototype && c.errors == 0) {
            EXPECT_FALSE(markerShown);
        }
        // 2.7f and the double 2.7 differ by about 5e-8, so the comparison needs a small tolerance.
        EXPECT_NEAR(session.FinishedRoomHeight(), c.roomHeight, 1e-5);
        EXPECT_EQ(session.host.Errors().size(), c.errors);
    }
}

// --- Leaving ----------------------------------------------------------------------------------

TEST_F(HeightStepSceneTest, UndoHidesTheStepAndClosingAgainFollowsTheAimAtOnce) {
    session.LookAtFarWall(2.5f);
    ASSERT_TRUE(session.MarkerNow().active);
    session.capture.Inside([] { CaptureProcessManager::Instance()->Undo(); });
    session.capture.Frames(1);
    ASSERT_EQ(session.capture.Capture().state, "Corners");
    EXPECT_FALSE(session.MarkerNow().active);
    EXPECT_FALSE(session.capture.Ui().Has("SetHeightButton"));
    EXPECT_FALSE(
        session.capture.Inside([this] { return session.Step().gameObject().activeInHierarchy(); }));

    session.capture.Inside([] { CaptureProcessManager::Instance()->OnRoomClosed(); });
    session.capture.Frames(1);
    ASSERT_EQ(session.capture.Capture().state, "Height");
    EXPECT_TRUE(session.IsInit());
    EXPECT_FALSE(session.capture.Ui().IsShown("HeightFirstUsePopup"));
    session.LookAtFarWall(2.0f);
    EXPECT_NEAR(session.CurrentHeight(), 2.0f, 1e-4f);
    EXPECT_TRUE(session.MarkerNow().active);
    EXPECT_TRUE(session.host.Errors().empty());
}

}  // namespace
}  // namespace orrin
