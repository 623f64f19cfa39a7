// The sensor capture through the C interface: a host that opens it with type 101, streams the
// camera pose (type 6), sets the camera up (type 9), places and corrects corners (types 7 and
// 8), presses the scene's controls, and gets the room with "closeRoom".

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <simdjson.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "actors/CornerActor.h"
#include "bridge/ToastService.h"
#include "orrin/orrin.h"
#include "platform/math/Vec3.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "sensor/SensorCameraCapturer.h"
#include "sensor/SensorCaptureCamera.h"
#include "sensor/SensorCaptureManager.h"
#include "support/CaptureDriver.h"
#include "support/ModuleSnapshot.h"
#include "support/TestHost.h"

namespace orrin {
namespace {

using platform::Vec3;
using testing::CaptureDriver;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing::ModuleSnapshot;
using ::testing::Not;
using ::testing::SizeIs;
using testing::TempDir;
using testing::TestHost;

constexpr float kSensorEyeHeight = 1.6f;
constexpr const char* kSensorSetUp =
    R"({"Type":9,"CeilingHeight":2.5,"FovX":1000,"FovY":750,"FocalLength":0,)"
    R"("SensorSizeX":0,"SensorSizeY":0})";

std::string SensorConfigFile(const TempDir& dir, bool raycast) {
    const std::string path = (dir.path() / "capture_config.json").string();
    std::ofstream(path) << R"({"SensorCaptureTrackingFps":0.5,"SensorUseRaycastForCorners":)"
                        << (raycast ? "true" : "false") << "}";
    return path;
}

// One sensor capture: its own configuration (corners by raycast or from the host's type 7) and,
// when given, a data directory shared with other captures so the capture count carries over.
class SensorRun {
public:
    explicit SensorRun(bool raycast = true, const std::string& dataDir = {},
                       bool development = false)
        : configPath(SensorConfigFile(configDir, raycast)), host([&](orrin_options& options) {
              options.config_path = configPath.c_str();
              // The frames' files are written, and the host told, within the frame.
              options.deterministic_file_work = 1;
              options.development_build = development ? 1 : 0;
              if (!dataDir.empty()) {
                  options.data_dir = dataDir.c_str();
              }
          }) {}

    void Open() {
        EXPECT_EQ(host.Send("BootstrapScene", "OnNativeMessageReceived", R"({"Type":101})"),
                  ORRIN_OK);
        host.Frames(1);
    }
    // Opened, set up, the camera placed, and past the warnings' quiet start.
    void Ready() {
        Open();
        EXPECT_EQ(Send(kSensorSetUp), ORRIN_OK);
        EXPECT_EQ(Pose({0, kSensorEyeHeight, 0}, {45, 0, 0}), ORRIN_OK);
        host.Frames(2);
    }
    int32_t Send(const std::string& text) {
        return host.Send("ArNativeMessageReceiver", "OnNativeMessageReceived", text);
    }
    static std::string Vector(Vec3 v) {
        return R"({"x":)" + std::to_string(v.x) + R"(,"y":)" + std::to_string(v.y) + R"(,"z":)" +
               std::to_string(v.z) + "}";
    }
    int32_t Pose(Vec3 position, Vec3 rotation, bool closedDrift = false) {
        return Send(R"({"Type":6,"CameraPosition":)" + Vector(position) + R"(,"CameraRotation":)" +
                    Vector(rotation) + R"(,"IsClosedDriftProcessed":)" +
                    (closedDrift ? "true" : "false") + "}");
    }
    int32_t Corner(Vec3 position, int status, bool isDoor = false) {
        return Send(R"({"Type":7,"Position":)" + Vector(position) + R"(,"Status":)" +
                    std::to_string(status) + R"(,"IsDoor":)" + (isDoor ? "true" : "false") + "}");
    }
    // The camera at eye height turned so the centre of the screen falls on (x, 0, z).
    void AimAt(float x, float z) {
        constexpr float kDegrees = 57.29578f;
        const float pitch = std::atan2(kSensorEyeHeight, std::hypot(x, z)) * kDegrees;
        const float yaw = std::atan2(x, z) * kDegrees;
        EXPECT_EQ(Pose({0, kSensorEyeHeight, 0}, {pitch, yaw, 0}), ORRIN_OK);
        host.Frames(1);
    }
    int32_t Press(const char* control) { return orrin_press(host.module(), control); }
    void AddAt(float x, float z, const char* control = "AddCornerButton") {
        AimAt(x, z);
        EXPECT_EQ(Press(control), ORRIN_OK) << control;
    }
    void Seconds(float seconds) { host.Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // The placed corners, where their objects stand.
    std::vector<Vec3> Corners() {
        return driver.Inside([] {
            std::vector<Vec3> positions;
            if (const auto* manager = SensorCaptureManager::Find()) {
                for (const auto& corner : manager->corners()) {
                    positions.push_back(corner ? corner->transform().position() : Vec3::zero());
                }
            }
            return positions;
        });
    }
    size_t WallCount() {
        return driver.Inside([] {
            const auto* manager = SensorCaptureManager::Find();
            return manager != nullptr ? manager->walls().size() : 0u;
        });
    }
    // The toast on screen and those waiting behind it.
    std::vector<std::string> Toasts() {
        std::vector<std::string> texts;
        for (const auto& element : ModuleSnapshot::Ui(host.module()).elements) {
            if (element.name == "Label") {
                texts.push_back(element.text.value_or(""));
            }
        }
        driver.Inside([&] {
            if (const auto* toasts = ToastService::Find()) {
                texts.insert(texts.end(), toasts->queuedMessages().begin(),
                             toasts->queuedMessages().end());
            }
        });
        return texts;
    }
    std::vector<std::string> Rooms() const {
        std::vector<std::string> rooms;
        for (const auto& call : host.CallsTo("closeRoom")) {
            rooms.push_back(call.args.at(0).string);
        }
        return rooms;
    }

    TempDir configDir;
    std::string configPath;
    TestHost host;
    CaptureDriver driver{host};
};

// The corners of a room text, as (x, z) on the floor.
std::vector<std::pair<double, double>> SensorRoomCorners(const std::string& json) {
    simdjson::dom::parser parser;
    simdjson::dom::element document;
    std::vector<std::pair<double, double>> corners;
    if (parser.parse(json).get(document) != simdjson::SUCCESS) {
        ADD_FAILURE() << "not JSON: " << json;
        return corners;
    }
    for (simdjson::dom::element corner : document["ListCorners"].get_array()) {
        corners.emplace_back(double(corner["Position"]["x"]), double(corner["Position"]["z"]));
    }
    return corners;
}

// --- Opening, texts and help -----------------------------------------------------------------

TEST(SensorCaptureSceneTest, OpeningAsksForTheTextsAndTheFirstThreeCapturesGetHelp) {
    TempDir shared;
    for (int capture = 1; capture <= 4; ++capture) {
        SCOPED_TRACE(capture);
        SensorRun run(true, shared.str());
        run.host.ClearRecords();
        run.Open();
        ASSERT_THAT(run.host.CallsTo("onOrrinLoaded"), SizeIs(1));
        EXPECT_THAT(run.host.CallsTo("onOrrinLoaded")[0].args.at(0).string,
                    HasSubstr("FirstCornerHelp"));
        const bool help = capture < 4;
        EXPECT_EQ(run.host.Send("SensorCaptureManager", "OnTranslationsReady",
                                R"({"FirstCornerHelp":"Aim at a corner"})"),
                  ORRIN_OK);
        EXPECT_EQ(run.Toasts() == std::vector<std::string>{"Aim at a corner"}, help);
        run.Seconds(6.0f);
        EXPECT_EQ(run.Send(kSensorSetUp), ORRIN_OK);
        EXPECT_EQ(run.Toasts() == std::vector<std::string>{"Aim at a corner"}, help);
        run.Seconds(6.0f);
        // The loop-closing hint needs help too.
        EXPECT_EQ(run.Pose({0, 1.7f, 0}, {30, 0, 0}, true), ORRIN_OK);
        EXPECT_EQ(run.Toasts() == std::vector<std::string>{"FirstCaptureLastCorner"}, help);
        EXPECT_THAT(run.host.Errors(), IsEmpty());
        run.host.Shutdown();
    }
}

// --- Camera pose -----------------------------------------------------------------------------

TEST(SensorCaptureSceneTest, ThePoseKeepsTheCameraAboveTheOriginAndWarnsWhenItLooksUp) {
    struct Case {
        const char* what;
        Vec3 position;
        Vec3 rotation;
        float height;  // of the camera afterwards
        bool warns;
    };
    const Case cases[] = {
        {"too low: raised", {3, 1.2f, -4}, {30, 0, 0}, 1.6f, false},
        {"high enough: kept", {-1, 2.1f, 7}, {30, 0, 0}, 2.1f, false},
        {"below the floor", {0, -5, 0}, {30, 0, 0}, 1.6f, false},
        {"10 degrees up", {0, 1.6f, 0}, {-10, 0, 0}, 1.6f, true},
        {"30 degrees down", {0, 1.6f, 0}, {30, 0, 0}, 1.6f, false},
        {"level", {0, 1.6f, 0}, {0, 90, 0}, 1.6f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SensorRun run;
        run.Open();
        run.Seconds(6.0f);  // past the warnings' quiet start
        ASSERT_EQ(run.Pose(c.position, c.rotation), ORRIN_OK);
        const auto camera = ModuleSnapshot::Objects(run.host.module()).Find("MainCamera");
        ASSERT_TRUE(camera.has_value());
        EXPECT_NEAR(camera->position.x, 0.0, 1e-6);
        EXPECT_NEAR(camera->position.y, c.height, 1e-5);
        EXPECT_NEAR(camera->position.z, 0.0, 1e-6);
        const bool warned = !run.Toasts().empty() && run.Toasts().back() == "DistanceWarning";
        EXPECT_EQ(warned, c.warns);
        // The floor is made with the first pose, always at y = 0 below the camera.
        const auto floor = ModuleSnapshot::Objects(run.host.module()).Find("Floor anchor");
        ASSERT_TRUE(floor.has_value());
        EXPECT_NEAR(floor->position.y, 0.0, 1e-6);
        EXPECT_EQ(floor->parent, "SceneContainer");
    }
}

TEST(SensorCaptureSceneTest, WarningsWaitForTheQuietStartAndFiveSecondsBetweenThem) {
    SensorRun run;
    run.Open();
    auto warnings = [&] {
        size_t count = 0;
        for (const auto& toast : run.Toasts()) {
            count += toast == "DistanceWarning" ? 1 : 0;
        }
        return count;
    };
    auto lookUp = [&] { ASSERT_EQ(run.Pose({0, 1.6f, 0}, {-20, 0, 0}), ORRIN_OK); };
    lookUp();  // at once
    run.Seconds(3.0f);
    lookUp();  // past 2.5 s but not 5 s since the start
    EXPECT_EQ(warnings(), 0u);
    run.Seconds(2.5f);
    lookUp();  // 5.5 s
    EXPECT_EQ(warnings(), 1u);
    run.Seconds(4.0f);
    lookUp();  // 4 s after the one shown, which is gone by now: dropped, not queued
    EXPECT_EQ(warnings(), 0u);
    run.Seconds(1.5f);
    lookUp();  // 5.5 s after the one shown
    EXPECT_EQ(warnings(), 1u);
}

// --- Corners ---------------------------------------------------------------------------------

TEST(SensorCaptureSceneTest, TheAimFollowsTheFloorAndAPressAddsACornerThere) {
    SensorRun run;
    run.Ready();
    run.AimAt(1.0f, 2.0f);
    const auto aim = ModuleSnapshot::Objects(run.host.module()).Find("AimCorner");
    ASSERT_TRUE(aim.has_value());
    run.host.ClearRecords();
    ASSERT_EQ(run.Press("AddCornerButton"), ORRIN_OK);
    ASSERT_THAT(run.Corners(), SizeIs(1));
    EXPECT_NEAR(run.Corners()[0].x, 1.0f, 1e-3);
    EXPECT_NEAR(run.Corners()[0].z, 2.0f, 1e-3);
    EXPECT_THAT(run.host.CallsTo("onCornerClick"), SizeIs(1));
    EXPECT_THAT(run.host.vibrations, SizeIs(1));
    // The aim wall joins the last corner to the aim from then on.
    run.AimAt(2.0f, 2.0f);
    EXPECT_TRUE(ModuleSnapshot::Objects(run.host.module()).Find("AimWall").has_value());
    EXPECT_THAT(run.host.Errors(), IsEmpty());
}

TEST(SensorCaptureSceneTest, APressWithoutAFloorAddsNothingButTellsTheHost) {
    SensorRun run;
    run.Open();  // no pose: no floor
    ASSERT_EQ(run.Press("AddCornerButton"), ORRIN_OK);
    ASSERT_EQ(run.Press("AddDoorButton"), ORRIN_OK);
    EXPECT_THAT(run.Corners(), IsEmpty());
    EXPECT_THAT(run.host.CallsTo("onCornerClick"), SizeIs(1));
    EXPECT_THAT(run.host.CallsTo("onDoorClick"), SizeIs(1));
    // Looking above the horizon misses the floor too.
    ASSERT_EQ(run.Send(kSensorSetUp), ORRIN_OK);
    ASSERT_EQ(run.Pose({0, 1.6f, 0}, {-30, 0, 0}), ORRIN_OK);
    ASSERT_EQ(run.Press("AddCornerButton"), ORRIN_OK);
    EXPECT_THAT(run.Corners(), IsEmpty());
}

TEST(SensorCaptureSceneTest, TheDoneButtonComesAboveThreeCornersAndGoesWithUndo) {
    SensorRun run;
    run.Ready();
    auto done = [&] { return ModuleSnapshot::Ui(run.host.module()).Has("DoneButton"); };
    auto undoUsable = [&] {
        const auto undo = ModuleSnapshot::Ui(run.host.module()).Find("UndoButton");
        return undo.has_value() && undo->interactable;
    };
    EXPECT_FALSE(undoUsable());
    const std::pair<float, float> points[] = {{-1, 2}, {1, 2}, {1, 4}, {-1, 4}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FALSE(done()) << i;
        run.AddAt(points[i].first, points[i].second);
        EXPECT_TRUE(undoUsable());
    }
    run.Seconds(0.5f);
    EXPECT_TRUE(done());
    EXPECT_EQ(run.WallCount(), 3u);

    run.host.ClearRecords();
    ASSERT_EQ(run.Press("UndoButton"), ORRIN_OK);
    run.Seconds(0.5f);
    EXPECT_FALSE(done());
    EXPECT_THAT(run.Corners(), SizeIs(3));
    EXPECT_EQ(run.WallCount(), 2u);
    EXPECT_THAT(run.host.CallsTo("onUndoClick"), SizeIs(1));
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(run.Press("UndoButton"), ORRIN_OK);
    }
    EXPECT_THAT(run.Corners(), IsEmpty());
    EXPECT_EQ(run.WallCount(), 0u);
    EXPECT_FALSE(undoUsable());
    EXPECT_FALSE(ModuleSnapshot::Objects(run.host.module()).Find("AimWall").has_value());
    EXPECT_THAT(run.host.CallsTo("onUndoClick"), SizeIs(4));
    // Nothing left: the undo button cannot be pressed, and undo tells the host nothing.
    EXPECT_EQ(run.Press("UndoButton"), ORRIN_ERROR_NOT_INTERACTABLE);
}

TEST(SensorCaptureSceneTest, ACornerOnTheFirstOneHandsTheRoomOver) {
    SensorRun run;
    run.Ready();
    run.AddAt(-1, 2);
    run.AddAt(1, 2);
    run.AddAt(1, 4);
    run.host.ClearRecords();
    run.AddAt(-0.95f, 2.05f);
    EXPECT_THAT(run.Corners(), SizeIs(3)) << "no corner is added on the first";
    ASSERT_THAT(run.Rooms(), SizeIs(1));
    const auto corners = SensorRoomCorners(run.Rooms()[0]);
    ASSERT_THAT(corners, SizeIs(3));
    EXPECT_NEAR(corners[1].first, 1.0, 1e-3);
    EXPECT_THAT(run.Rooms()[0], HasSubstr(R"("RoomHeight":0)"));
}

TEST(SensorCaptureSceneTest, TwoDoorPressesOpenAndCloseADoor) {
    SensorRun run;
    run.Ready();
    run.AddAt(-1, 2);
    auto ui = [&] { return ModuleSnapshot::Ui(run.host.module()); };
    EXPECT_EQ(ui().TextOf("AddDoorLabel"), "Capture_StartDoor");
    run.AddAt(0, 2, "AddDoorButton");
    EXPECT_EQ(ui().TextOf("AddDoorLabel"), "Capture_StopDoor");
    EXPECT_EQ(ui().SpriteOf("AddDoorButtonImage"), "DoorEnd");
    EXPECT_EQ(run.Press("AddCornerButton"), ORRIN_ERROR_NOT_INTERACTABLE);
    run.AddAt(0.9f, 2, "AddDoorButton");
    EXPECT_EQ(ui().TextOf("AddDoorLabel"), "Capture_StartDoor");
    EXPECT_TRUE(ui().Find("AddCornerButton")->interactable);
    EXPECT_THAT(run.host.CallsTo("onDoorClick"), SizeIs(2));
    const bool flags[][2] = {{false, false}, {true, false}, {false, true}};
    run.driver.Inside([&] {
        const auto& corners = SensorCaptureManager::Find()->corners();
        ASSERT_EQ(corners.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(corners[i]->IsStartingDoor, flags[i][0]) << i;
            EXPECT_EQ(corners[i]->IsEndingDoor, flags[i][1]) << i;
        }
    });
    // Undoing the door's end opens the door again.
    ASSERT_EQ(run.Press("UndoButton"), ORRIN_OK);
    EXPECT_EQ(ui().TextOf("AddDoorLabel"), "Capture_StopDoor");
    // The label takes the host's text as soon as it comes.
    ASSERT_EQ(run.host.Send("SensorCaptureManager", "OnTranslationsReady",
                            R"({"Capture_StartDoor":"Start door","Capture_StopDoor":"End door"})"),
              ORRIN_OK);
    EXPECT_EQ(ui().TextOf("AddDoorLabel"), "End door");
}

// --- The host's corners: type 7 statuses and type 8 corrections -----------------------------

TEST(SensorCaptureSceneTest, TheHostsCornersAndTheirStatuses) {
    struct Case {
        int status;
        size_t corners;       // left of the two placed before and the one this message adds
        const char* warning;  // nullptr: none
    };
    const Case cases[] = {
        {0, 3, nullptr},
        {1, 3, nullptr},
        {2, 2, nullptr},
        {3, 3, "WrongSequence_DoNotCloseAWallBeforeStartingADoor"},
        {4, 3, "WrongSequence_DoNotStartAWallAfterClosingADoor"},
        {5, 2, "DoorTooNarrow"},
        {6, 2, "DuplicateCorner"},
        {7, 3, "ProbableDuplicateCorner"},
        {8, 3, "SecondCornerHelp"},
        {9, 3, nullptr},
        {-1, 3, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        SensorRun run(false);
        run.Ready();
        run.Seconds(6.0f);
        ASSERT_EQ(run.Corner({0, 0, 2}, 0), ORRIN_OK);
        ASSERT_EQ(run.Corner({1, 0, 2}, 0), ORRIN_OK);
        run.host.ClearRecords();
        ASSERT_EQ(run.Corner({1, 0, 3}, c.status), ORRIN_OK);
        EXPECT_THAT(run.Corners(), SizeIs(c.corners));
        EXPECT_EQ(run.WallCount(), c.corners - 1);
        EXPECT_THAT(run.host.CallsTo("onUndoClick"), SizeIs(3 - c.corners));
        if (c.warning != nullptr) {
            EXPECT_THAT(run.Toasts(), Contains(c.warning));
        } else {
            EXPECT_THAT(run.Toasts(), IsEmpty());
        }
        EXPECT_THAT(run.host.Errors(), IsEmpty());
    }
}

TEST(SensorCaptureSceneTest, WithRaycastTheHostsCornerIsNotAddedButItsStatusCounts) {
    SensorRun run;
    run.Ready();
    run.AddAt(0, 2);
    run.AddAt(1, 2);
    ASSERT_EQ(run.Corner({5, 0, 5}, 0), ORRIN_OK);
    ASSERT_EQ(run.Corner({5, 0, 5}, 0), ORRIN_OK);
    EXPECT_THAT(run.Corners(), SizeIs(2));
    run.AddAt(1, 3);
    ASSERT_EQ(run.Corner({5, 0, 5}, 6), ORRIN_OK);  // the third press's corner is a duplicate
    ASSERT_THAT(run.Corners(), SizeIs(2));
    EXPECT_NEAR(run.Corners()[1].x, 1.0f, 1e-3);
}

TEST(SensorCaptureSceneTest, CorrectionsMoveOnlyTheCornerObjectsTheyName) {
    SensorRun run(false);
    run.Ready();
    for (const Vec3 corner : {Vec3{0, 0, 2}, Vec3{1, 0, 2}, Vec3{1, 0, 3}}) {
        ASSERT_EQ(run.Corner(corner, 0), ORRIN_OK);
    }
    ASSERT_EQ(run.Send(R"({"Type":8,"ListPositions":[{"x":0.1,"y":0,"z":2.1},null]})"), ORRIN_OK);
    const std::vector<Vec3> corners = run.Corners();
    ASSERT_THAT(corners, SizeIs(3));
    EXPECT_NEAR(corners[0].x, 0.1f, 1e-5);
    EXPECT_NEAR(corners[0].z, 2.1f, 1e-5);
    EXPECT_NEAR(corners[1].x, 0.0f, 1e-5) << "null is the zero vector";
    EXPECT_NEAR(corners[2].x, 1.0f, 1e-5) << "no entry: it stays";
    // The room keeps the corners where they were placed.
    ASSERT_EQ(run.Press("ExitButton"), ORRIN_OK);
    ASSERT_EQ(run.Press("ExitConfirmButton"), ORRIN_OK);
    ASSERT_THAT(run.Rooms(), SizeIs(1));
    EXPECT_NEAR(SensorRoomCorners(run.Rooms()[0]).at(0).first, 0.0, 1e-5);
}

// --- Leaving ---------------------------------------------------------------------------------

TEST(SensorCaptureSceneTest, AHostThatOnlyPressesExitIsToldWithTheEmptyText) {
    SensorRun run;
    run.Open();
    run.host.ClearRecords();
    EXPECT_EQ(run.Press("ExitButton"), ORRIN_OK);
    run.Press("ExitConfirmButton");  // no corners: no dialog to confirm
    run.host.Frames(10);
    EXPECT_THAT(run.Rooms(), ElementsAre(""));
}

TEST(SensorCaptureSceneTest, ExitHandsTheRoomOverWithMoreThanTwoCornersAndTheEmptyTextOnce) {
    struct Case {
        int corners;
        bool room;
    };
    for (const Case c : {Case{1, false}, Case{2, false}, Case{3, true}}) {
        SCOPED_TRACE(c.corners);
        SensorRun run;
        run.Ready();
        for (int i = 0; i < c.corners; ++i) {
            run.AddAt(static_cast<float>(i % 2), 2.0f + static_cast<float>(i / 2));
        }
        // Cancel first: nothing is handed over.
        ASSERT_EQ(run.Press("ExitButton"), ORRIN_OK);
        run.Seconds(0.5f);
        ASSERT_EQ(run.Press("ExitCancelButton"), ORRIN_OK);
        EXPECT_THAT(run.Rooms(), IsEmpty());
        for (int attempt = 0; attempt < 2; ++attempt) {
            ASSERT_EQ(run.Press("ExitButton"), ORRIN_OK);
            run.Seconds(0.5f);
            ASSERT_EQ(run.Press("ExitConfirmButton"), ORRIN_OK);
        }
        if (c.room) {
            ASSERT_THAT(run.Rooms(), SizeIs(2)) << "the room each time it is asked for";
            EXPECT_THAT(SensorRoomCorners(run.Rooms()[0]), SizeIs(3));
        } else {
            EXPECT_THAT(run.Rooms(), ElementsAre("")) << "the empty text once";
        }
        // The host's back button is the same exit.
        EXPECT_EQ(run.host.Send("SensorCaptureManager", "OnExitClick", ""), ORRIN_OK);
        EXPECT_THAT(run.Rooms(), SizeIs(c.room ? 3u : 1u));
    }
}

TEST(SensorCaptureSceneTest, DoneHandsTheCornersInPlacingOrder) {
    SensorRun run(false);
    run.Ready();
    const Vec3 placed[] = {{0, 0, 2}, {2, 0, 2}, {2, 0, 4}, {0, 0, 4}};
    for (const Vec3& corner : placed) {
        ASSERT_EQ(run.Corner(corner, 0), ORRIN_OK);
    }
    run.Seconds(0.5f);
    ASSERT_EQ(run.Press("DoneButton"), ORRIN_OK);
    ASSERT_THAT(run.Rooms(), SizeIs(1));
    const auto corners = SensorRoomCorners(run.Rooms()[0]);
    ASSERT_THAT(corners, SizeIs(4));
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(corners[i].first, placed[i].x, 1e-5) << i;
    }
    EXPECT_THAT(run.Rooms()[0], HasSubstr(R"("ListWallItems":[])"));
}

// --- Bad input -------------------------------------------------------------------------------

TEST(SensorCaptureSceneTest, BadHostInputIsOneErrorLineAndChangesNothing) {
    struct Case {
        const char* what;
        bool ready;  // set up and posed first
        std::string text;
    };
    std::string hugeList = R"({"Type":8,"ListPositions":[)";
    for (int i = 0; i < 100000; ++i) {
        hugeList += i == 0 ? R"({"x":1,"y":0,"z":1})" : R"(,{"x":1,"y":0,"z":1})";
    }
    hugeList += "]}";
    const Case cases[] = {
        {"corner before the set-up", false, R"({"Type":7,"Position":{"x":1,"y":0,"z":2}})"},
        {"corner beyond any room", true, R"({"Type":7,"Position":{"x":1e30,"y":0,"z":2}})"},
        {"pose beyond any room", true,
         R"({"Type":6,"CameraPosition":{"x":0,"y":3e38,"z":0},"CameraRotation":null})"},
        {"rotation beyond any turn", true,
         R"({"Type":6,"CameraPosition":null,"CameraRotation":{"x":1e20,"y":0,"z":0}})"},
        {"no field of view", true, R"({"Type":9,"FovX":0})"},
        {"negative field of view", true, R"({"Type":9,"FovX":-5})"},
        {"a field of view of a full turn", true, R"({"Type":9,"FovX":7000})"},
        {"negative sensor", true, R"({"Type":9,"FovX":1000,"SensorSizeX":-1})"},
        {"100,000 corrections", true, hugeList},
        {"a correction beyond any room", true,
         R"({"Type":8,"ListPositions":[{"x":0,"y":-1e25,"z":0}]})"},
        {"undo with no corner", true, R"({"Type":7,"Status":2})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SensorRun run;
        if (c.ready) {
            run.Ready();
            run.AddAt(0, 2);
            ASSERT_EQ(run.Press("UndoButton"), ORRIN_OK);
        } else {
            run.Open();
        }
        const auto before = ModuleSnapshot::Text(run.host.module(), "objects");
        run.host.ClearRecords();
        EXPECT_EQ(run.Send(c.text), ORRIN_ERROR_INVALID_ARGUMENT);
        EXPECT_THAT(run.host.Errors(), SizeIs(1));
        EXPECT_EQ(ModuleSnapshot::Text(run.host.module(), "objects"), before);
        EXPECT_THAT(run.host.calls(), IsEmpty());
        run.host.Frames(2);
    }
}

// A status that undoes is meant for the corner of the press it answers: once that corner is gone
// (the user undid it, or the press met no floor), the status takes no other corner with it.
TEST(SensorCaptureSceneTest, AnUndoStatusForACornerNoLongerThereTakesNoOther) {
    struct Case {
        const char* what;
        bool undoFirst;  // the user undoes the third corner before the host answers
        bool missFloor;  // the third press meets no floor
    };
    for (const Case c :
         {Case{"undone by the user", true, false}, Case{"no corner placed", false, true}}) {
        SCOPED_TRACE(c.what);
        SensorRun run;
        run.Ready();
        run.AddAt(0, 2);
        run.AddAt(1, 2);
        ASSERT_EQ(run.Corner({}, 0), ORRIN_OK);  // the first two presses' answers
        ASSERT_EQ(run.Corner({}, 0), ORRIN_OK);
        if (c.missFloor) {
            ASSERT_EQ(run.Pose({0, 1.6f, 0}, {-30, 0, 0}), ORRIN_OK);
            ASSERT_EQ(run.Press("AddCornerButton"), ORRIN_OK);
        } else {
            run.AddAt(1, 3);
        }
        if (c.undoFirst) {
            ASSERT_EQ(run.Press("UndoButton"), ORRIN_OK);
        }
        run.host.ClearRecords();
        EXPECT_EQ(run.Corner({}, 6), ORRIN_ERROR_INVALID_ARGUMENT);
        EXPECT_THAT(run.host.Errors(), SizeIs(1));
        EXPECT_THAT(run.Corners(), SizeIs(2));
        EXPECT_THAT(run.host.CallsTo("onUndoClick"), IsEmpty());
    }
}

// --- Debug controls --------------------------------------------------------------------------

TEST(SensorCaptureSceneTest, TheDebugSwitchStopsCorrectionsOnlyInADevelopmentBuild) {
    for (const bool development : {false, true}) {
        SCOPED_TRACE(development);
        SensorRun run(false, {}, development);
        run.Ready();
        ASSERT_EQ(run.Corner({0, 0, 2}, 0), ORRIN_OK);
        const int32_t pressed = run.Press("DebugCornersUpdateButton");
        if (!development) {
            EXPECT_EQ(pressed, ORRIN_ERROR_NOT_INTERACTABLE);
            continue;
        }
        ASSERT_EQ(pressed, ORRIN_OK);
        EXPECT_THAT(run.Toasts(), Contains("Corner updated: False"));
        // Not even read now: an unreadable list is taken too.
        EXPECT_EQ(run.Send(R"({"Type":8,"ListPositions":[{"x":5,"y":0,"z":5}]})"), ORRIN_OK);
        EXPECT_EQ(run.Send(R"({"Type":8,"ListPositions":7})"), ORRIN_OK);
        EXPECT_NEAR(run.Corners().at(0).x, 0.0f, 1e-6);
        ASSERT_EQ(run.Press("DebugCornersUpdateButton"), ORRIN_OK);
        EXPECT_EQ(run.Send(R"({"Type":8,"ListPositions":[{"x":5,"y":0,"z":5}]})"), ORRIN_OK);
        EXPECT_NEAR(run.Corners().at(0).x, 5.0f, 1e-6);
    }
}

TEST(SensorCaptureSceneTest, TheDebugLensControlsTurnTheMainCamera) {
    SensorRun run(true, {}, true);
    run.Ready();
    auto fov = [&] {
        return run.driver.Inside(
            [] { return SensorCaptureManager::Find()->MainCamera->camera()->fieldOfView(); });
    };
    const float set = fov();
    ASSERT_EQ(run.Press("DebugDecreaseFovButton"), ORRIN_OK);
    EXPECT_NEAR(fov(), set - 1.0f, 1e-3);
    ASSERT_EQ(run.Press("DebugCameraFovButton"), ORRIN_OK);
    EXPECT_NEAR(fov(), set, 1e-3) << "the last set-up's lens again";
    ASSERT_EQ(run.Press("DebugResolutionButton"), ORRIN_OK);
    const orrin_render_list* list = nullptr;
    run.host.Frames(1);
    ASSERT_EQ(orrin_render(run.host.module(), &list), ORRIN_OK);
    ASSERT_EQ(list->camera_count, 2);
    // Layout 2: the full width, 4:3 high.
    EXPECT_NEAR(list->cameras[0].viewport[2], static_cast<float>(list->screen_width), 0.5f);
    EXPECT_NEAR(list->cameras[0].viewport[3], list->screen_width * 3.0f / 4.0f, 0.5f);
    EXPECT_THAT(run.host.Errors(), IsEmpty());
}

// --- Scene -----------------------------------------------------------------------------------

TEST(SensorCaptureSceneTest, TheControlsAreNamedAndTheCamerasDraw) {
    SensorRun run;
    run.Ready();
    const auto ui = ModuleSnapshot::Ui(run.host.module());
    for (const char* control : {"AddCornerButton", "AddDoorButton", "UndoButton", "ExitButton"}) {
        ASSERT_TRUE(ui.Find(control).has_value()) << control;
        EXPECT_TRUE(ui.Find(control)->button) << control;
    }
    const orrin_render_list* list = nullptr;
    ASSERT_EQ(orrin_render(run.host.module(), &list), ORRIN_OK);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->camera_count, 2);
    // Both in the full-height layout: the picture's 4:3 width, centred.
    const float height = static_cast<float>(list->screen_height);
    const float width = height * 4.0f / 3.0f;
    for (int32_t i = 0; i < list->camera_count; ++i) {
        const float* viewport = list->cameras[i].viewport;
        EXPECT_NEAR(viewport[0], (static_cast<float>(list->screen_width) - width) / 2.0f, 0.5f);
        EXPECT_NEAR(viewport[1], 0.0f, 0.5f);
        EXPECT_NEAR(viewport[2], width, 0.5f);
        EXPECT_NEAR(viewport[3], height, 0.5f);
    }
    // The main camera draws the corners and walls; the preview's draws nothing.
    EXPECT_GT(list->cameras[0].item_count + list->cameras[1].item_count, 0);
    EXPECT_TRUE(list->cameras[0].item_count == 0 || list->cameras[1].item_count == 0);
    bool background = false;
    for (int32_t i = 0; i < list->element_count; ++i) {
        const std::string name = list->elements[i].name;
        if (name == "CameraPreviewBackground") {
            background = true;
            EXPECT_EQ(i, 0) << "behind the rest of the interface";
        }
    }
    // The picture shows once the device camera delivers one.
    EXPECT_FALSE(background);
    // The frames go to the host at the configuration's interval.
    run.driver.Inside([] {
        const auto* manager = SensorCaptureManager::Find();
        ASSERT_NE(manager, nullptr);
        ASSERT_TRUE(manager->CameraCapturer);
        EXPECT_FLOAT_EQ(manager->CameraCapturer->refreshRate, 0.5f);
    });
}

// A toast is a strip across the screen above the buttons along its bottom edge, clear of the aim
// in the middle.
TEST(SensorCaptureSceneTest, AToastIsDrawnAcrossTheScreenAboveTheButtons) {
    SensorRun run;
    run.Open();
    ASSERT_EQ(run.host.Send("SensorCaptureManager", "OnTranslationsReady",
                            R"({"FirstCornerHelp":"Aim at a corner"})"),
              ORRIN_OK);
    run.Seconds(0.5f);
    const orrin_render_list* list = nullptr;
    ASSERT_EQ(orrin_render(run.host.module(), &list), ORRIN_OK);
    const orrin_render_element* toast = nullptr;
    const orrin_render_element* add = nullptr;
    for (int32_t i = 0; i < list->element_count; ++i) {
        const orrin_render_element& element = list->elements[i];
        if (element.text != nullptr && std::string(element.text) == "Aim at a corner") {
            toast = &element;
        }
        if (std::string(element.name) == "AddCornerButton") {
            add = &element;
        }
    }
    ASSERT_NE(toast, nullptr);
    ASSERT_NE(add, nullptr);
    const float width = static_cast<float>(list->screen_width);
    const float height = static_cast<float>(list->screen_height);
    EXPECT_GT(toast->rect[2], 0.8f * width);
    EXPECT_GE(toast->rect[1], add->rect[1] + add->rect[3]) << "above the add button";
    EXPECT_LT(toast->rect[1] + toast->rect[3], 0.4f * height) << "below the aim";
}

// A host that sends the back camera's picture from the moment the scene is open sees it behind
// the overlay and gets it back as JPEG frames at the configuration's interval.
TEST(SensorCaptureSceneTest, TheLivePictureIsBehindTheOverlayAndGoesToTheHostAsJpeg) {
    SensorRun run;
    EXPECT_EQ(run.host.Send("BootstrapScene", "OnNativeMessageReceived", R"({"Type":101})"),
              ORRIN_OK);
    std::vector<uint8_t> pixels(64 * 48 * 3, 128);
    orrin_image image{};
    image.format = ORRIN_PIXEL_FORMAT_RGB24;
    image.width = 64;
    image.height = 48;
    image.planes[0] = pixels.data();
    image.strides[0] = 64 * 3;
    auto feed = [&] {
        ASSERT_EQ(orrin_device_camera_frame(run.host.module(), "back", 0, &image), ORRIN_OK);
    };
    feed();
    run.host.ClearRecords();
    for (int frame = 0; frame < 120; ++frame) {  // 2 s
        feed();
        run.host.Frames(1);
    }
    const orrin_render_list* list = nullptr;
    ASSERT_EQ(orrin_render(run.host.module(), &list), ORRIN_OK);
    ASSERT_GT(list->element_count, 0);
    EXPECT_STREQ(list->elements[0].name, "CameraPreviewBackground");
    EXPECT_GT(list->elements[0].texture_id, 0);
    // Due once more than half a second has passed: 2 s of frames hold three.
    EXPECT_THAT(run.host.CallsTo("sendSensorCaptureTexture"), SizeIs(3));
    EXPECT_THAT(run.host.Errors(), IsEmpty());
}

}  // namespace
}  // namespace orrin
