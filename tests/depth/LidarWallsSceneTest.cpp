// The depth-sensor walls in the AR capture scene: which planes become walls, floor and ceiling,
// when a wall may be confirmed, which confirmed walls meet in a corner, what the plane manager
// does with bad or changing planes, and the step that aims at the walls. The planes and the
// camera come through the C interface; some confirmations and intersections are asked of the
// plane manager directly.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ar/ArPlane.h"
#include "ar/ArPlaneManager.h"
#include "bridge/ArCaptureConfig.h"
#include "bridge/ConfigManager.h"
#include "bridge/PrefsHelper.h"
#include "capture/ArManager.h"
#include "capture/CaptureProcessManager.h"
#include "depth/AiPlaneManager.h"
#include "depth/LidarPlaneActor.h"
#include "depth/ProcessLidarCapture.h"
#include "orrin/orrin.h"
#include "platform/math/Quat.h"
#include "platform/runtime/Player.h"
#include "platform/runtime/Random.h"
#include "platform/scene/SceneObject.h"
#include "support/LidarSession.h"
#include "support/StepBehind.h"

namespace orrin {
namespace {

using platform::Quat;
using platform::Vec3;
using testing::CaptureDriver;
using testing::LidarSession;

ar::TrackableId LidarTestId(uint64_t id) {
    return {0, id};
}

AiPlaneManager& LidarPlanes() {
    return testing::StepBehind<AiPlaneManager>(CaptureProcessManager::Instance()->AiPlaneManager);
}

ProcessLidarCapture& LidarStep() {
    return testing::StepBehind<ProcessLidarCapture>(
        CaptureProcessManager::Instance()->ProcessLidarCapture);
}

// A session on the corner step with the room's walls, and the ceiling unless told otherwise.
class LidarPlanesRun {
public:
    explicit LidarPlanesRun(bool withCeiling = true, bool developmentBuild = false)
        : session({}, true, developmentBuild) {
        session.Start();
        if (withCeiling) {
            session.AddCeiling();
        }
        session.AddWalls();
    }

    // Confirms the wall as the step does once its countdown has run out.
    void Confirm(uint64_t id) {
        session.capture.Inside([id] {
            AiPlaneManager& planes = LidarPlanes();
            LidarPlaneActor* wall = planes.WallWithId(LidarTestId(id));
            ASSERT_NE(wall, nullptr) << id;
            planes.ConfirmWall(*wall);
            planes.OnWallConfirmed(*wall);
        });
        session.capture.Frames(1);
    }
    bool Intersect(uint64_t id) {
        const bool made = session.capture.Inside([id] {
            AiPlaneManager& planes = LidarPlanes();
            LidarPlaneActor* wall = planes.WallWithId(LidarTestId(id));
            return wall != nullptr && planes.TryIntersectSelectedPlanes(*wall);
        });
        session.capture.Frames(1);
        return made;
    }
    PlaneConfirmableStatus Status(uint64_t id) {
        return session.capture.Inside([id] {
            AiPlaneManager& planes = LidarPlanes();
            return planes.IsWallConfirmable(planes.WallWithId(LidarTestId(id)));
        });
    }
    bool UsedPair(uint64_t first, uint64_t second) {
        return session.capture.Inside(
            [=] { return LidarPlanes().HasUsedPair(LidarTestId(first), LidarTestId(second)); });
    }
    size_t WallCount() {
        return session.capture.Inside([] { return LidarPlanes().ListWalls.size(); });
    }
    std::vector<Vec3> Corners() {
        std::vector<Vec3> corners;
        for (const auto& corner : session.capture.Capture().corners) {
            corners.push_back({static_cast<float>(corner.position.x),
                               static_cast<float>(corner.position.y),
                               static_cast<float>(corner.position.z)});
        }
        return corners;
    }
    // A wall standing in the room at (2, 1.5), turned so that it meets wall B (facing -x) at
    // `wallAngle` degrees.
    void AddWallAtAngleToB(uint64_t id, float wallAngle) {
        const Vec3 normal = Quat::AngleAxis(180.0f - wallAngle, Vec3::up()) * Vec3::left();
        EXPECT_EQ(session.capture.AddPlanes({LidarSession::Wall(
                      id, {2.0f, CaptureDriver::kFloorY + 1.25f, 1.5f}, normal, 1.0f)}),
                  ORRIN_OK);
        session.capture.Frames(1);
    }

    LidarSession session;
};

void ExpectLidarCornerNear(const Vec3& corner, float x, float z) {
    EXPECT_NEAR(corner.x, x, 1e-5f);
    EXPECT_NEAR(corner.y, CaptureDriver::kFloorY, 1e-5f);
    EXPECT_NEAR(corner.z, z, 1e-5f);
}

// ---------------------------------------------------------------------------------------------
// Which planes are followed

TEST(AiPlaneManagerPlanesTest, ClassifiedPlanesBecomeFloorCeilingAndWalls) {
    LidarPlanesRun run(false);
    EXPECT_EQ(run.WallCount(), 4u);
    EXPECT_EQ(run.session.capture.Inside([] { return LidarPlanes().GetCeilingHeight(); }), 0.0f);
    // A second floor, a table and a second ceiling are switched off rather than followed.
    orrin_plane secondFloor = CaptureDriver::Plane(30, {2.0f, -1.0f, 1.0f}, 1.0f, 1.0f);
    orrin_plane table = CaptureDriver::Plane(31, {1.0f, -0.4f, 1.0f}, 1.0f, 1.0f);
    table.classification = ORRIN_PLANE_CLASSIFICATION_TABLE;
    run.session.AddCeiling();
    const orrin_plane secondCeiling = LidarSession::Ceiling(32);
    ASSERT_EQ(run.session.capture.AddPlanes({secondFloor, table, secondCeiling}), ORRIN_OK);
    run.session.capture.Frames(1);

    run.session.capture.Inside([] {
        AiPlaneManager& planes = LidarPlanes();
        EXPECT_NEAR(planes.GetCeilingHeight(), LidarSession::kRoomHeight, 1e-5f);
        ASSERT_TRUE(planes.FloorPlane);
        EXPECT_EQ(planes.FloorPlane->Id(), LidarTestId(1));
        EXPECT_EQ(planes.CeilingPlane->Id(), LidarTestId(LidarSession::kCeiling));
        for (uint64_t off : {30, 31, 32}) {
            const ar::ArPlane* plane = planes.ArPlaneManager->GetPlane(LidarTestId(off));
            ASSERT_NE(plane, nullptr);
            EXPECT_FALSE(plane->gameObject().activeSelf()) << off;
        }
    });
    EXPECT_EQ(run.WallCount(), 4u);
    EXPECT_TRUE(run.session.host.Errors().empty());
}

// The ceiling's height is measured from the floor wherever the tracking began: below the floor
// as well as above it.
TEST(AiPlaneManagerPlanesTest, TheCeilingHeightIsMeasuredFromTheFloor) {
    struct Case {
        float floorY;
        float ceilingY;
    };
    for (const Case& c : {Case{CaptureDriver::kFloorY, 1.3f}, Case{0.3f, 2.8f}}) {
        SCOPED_TRACE(c.floorY);
        LidarSession session;
        session.Start(c.floorY);
        ASSERT_EQ(session.capture.Capture().state, "Corners");
        orrin_plane ceiling = LidarSession::Ceiling();
        ceiling.pose.position[1] = c.ceilingY;
        ASSERT_EQ(session.capture.AddPlanes({ceiling}), ORRIN_OK);
        session.capture.Frames(1);
        EXPECT_NEAR(session.capture.Inside([] { return LidarPlanes().GetCeilingHeight(); }), 2.5f,
                    1e-5f);
    }
}

TEST(AiPlaneManagerPlanesTest, AWallSeenBeforeTheFloorIsAddedByItsFirstUpdateAfter) {
    LidarSession session;
    session.capture.OpenArCapture();
    const orrin_plane wall = LidarSession::RoomWalls()[0];
    ASSERT_EQ(session.capture.AddPlanes({wall}), ORRIN_OK);
    session.capture.Frames(1);
    EXPECT_EQ(session.capture.Inside([] { return LidarPlanes().ListWalls.size(); }), 0u);
    session.Start();
    EXPECT_EQ(session.capture.Inside([] { return LidarPlanes().ListWalls.size(); }), 0u);
    ASSERT_EQ(session.capture.UpdatePlanes({wall}), ORRIN_OK);
    session.capture.Frames(1);
    EXPECT_EQ(session.capture.Inside([] { return LidarPlanes().ListWalls.size(); }), 1u);
}

// The first 3 s after the floor are no longer the end of plane detection: the walls come later.
TEST(AiPlaneManagerPlanesTest, PlaneDetectionStaysOnThroughTheCornerStep) {
    LidarPlanesRun run;
    run.session.Seconds(4.0f);
    EXPECT_TRUE(
        run.session.capture.Inside([] { return ArManager::Instance()->PlaneManager->enabled(); }));
    run.session.LookDownAt(1.0f, 1.0f);
    ASSERT_EQ(orrin_press(run.session.host.module(), "AddCornerButton"), ORRIN_OK);
    run.session.capture.Frames(1);
    EXPECT_EQ(run.Corners().size(), 1u);
    EXPECT_TRUE(
        run.session.capture.Inside([] { return ArManager::Instance()->PlaneManager->enabled(); }));
    // A later plane still becomes a wall.
    ASSERT_EQ(run.session.capture.AddPlanes(
                  {LidarSession::Wall(40, {2.0f, -0.5f, 1.0f}, Vec3::forward(), 1.0f)}),
              ORRIN_OK);
    run.session.capture.Frames(1);
    EXPECT_EQ(run.WallCount(), 5u);
}

// The host's session message can say no to the depth sensor after the capture opened: the
// walls and the step stand down, and the capture is a hand capture.
TEST(AiPlaneManagerPlanesTest, AHostWithoutDepthSupportGetsAHandCapture) {
    LidarSession session;
    session.capture.OpenArCapture();
    ASSERT_EQ(session.capture.Capture().hostHelp->type, "LIDAR_PLANES");
    ASSERT_EQ(session.host.Send("ArNativeMessageReceiver", "OnNativeMessageReceived",
                                R"({"Type":6,"IsLidarCompatible":false,"CanInsertObjects":false})"),
              ORRIN_OK);
    // The pages the host was already showing still lead back to the tracking they paused.
    for (const char* next : {"LIDAR_CORNERS", "LIDAR_WINDOORS", ""}) {
        ASSERT_EQ(session.host.Send("ArNativeMessageReceiver", "OnNativeMessageReceived",
                                    R"({"Type":4})"),
                  ORRIN_OK);
        session.capture.Frames(1);
        EXPECT_EQ(session.capture.Capture().hostHelp->type, next);
    }
    session.capture.AddFloor();
    ASSERT_EQ(session.capture.Capture().state, "Corners");
    // A hand capture's first time: the corner step's introduction, drawn by the host.
    session.Seconds(0.1f);
    ASSERT_EQ(session.capture.Capture().hostHelp->type, "FIRST_CAPTURE");
    ASSERT_EQ(
        session.host.Send("ArNativeMessageReceiver", "OnNativeMessageReceived", R"({"Type":4})"),
        ORRIN_OK);
    orrin_plane table = CaptureDriver::Plane(31, {1.0f, -0.4f, 1.0f}, 1.0f, 1.0f);
    table.classification = ORRIN_PLANE_CLASSIFICATION_TABLE;
    ASSERT_EQ(session.capture.AddPlanes({table}), ORRIN_OK);
    session.AddCeiling();
    session.AddWalls();
    session.AimAtWallOf(LidarSession::kWallA);
    session.Seconds(2.0f);
    EXPECT_FALSE(session.capture.Ui().Has("WallAimCursor"));
    EXPECT_EQ(session.capture.Inside([] { return LidarPlanes().ListWalls.size(); }), 0u);
    EXPECT_TRUE(session.capture.Inside([] {
        return LidarPlanes().ArPlaneManager->GetPlane(LidarTestId(31))->gameObject().activeSelf();
    }));
    EXPECT_EQ(session.Count("OrrinCapture::LidarWallConfirmed"), 0u);
    session.LookDownAt(1.0f, 1.0f);
    ASSERT_EQ(orrin_press(session.host.module(), "AddCornerButton"), ORRIN_OK);
    session.capture.Frames(1);
    EXPECT_EQ(session.capture.Capture().corners.size(), 1u);
    EXPECT_EQ(session.Count("OrrinCapture::LidarManualCorner"), 0u);
}

// ---------------------------------------------------------------------------------------------
// Confirming walls

TEST(AiPlaneManagerConfirmTest, NoWallIsConfirmableBeforeTheCeiling) {
    LidarPlanesRun run(false);
    for (uint64_t wall : {LidarSession::kWallA, LidarSession::kWallB}) {
        EXPECT_EQ(run.Status(wall), PlaneConfirmableStatus::NoCeilingYet);
    }
    EXPECT_EQ(run.session.capture.Inside([] { return LidarPlanes().IsWallConfirmable(nullptr); }),
              PlaneConfirmableStatus::NotAWall);
    run.session.AddCeiling();
    EXPECT_EQ(run.Status(LidarSession::kWallA), PlaneConfirmableStatus::Confirmable);
    run.Confirm(LidarSession::kWallA);
    EXPECT_EQ(run.Status(LidarSession::kWallA), PlaneConfirmableStatus::AlreadyConfirmed);
}

TEST(AiPlaneManagerConfirmTest, FromTheThirdWallOfAStreakTheAngleDecides) {
    struct Case {
        float wallAngle;
        PlaneConfirmableStatus status;
    };
    const Case cases[] = {
        {15.0f, PlaneConfirmableStatus::WrongAngle},
        {170.0f, PlaneConfirmableStatus::WrongAngle},
        {25.0f, PlaneConfirmableStatus::CloseButStillWrongAngle},
        {155.0f, PlaneConfirmableStatus::CloseButStillWrongAngle},
        {32.0f, PlaneConfirmableStatus::Confirmable},
        {90.0f, PlaneConfirmableStatus::Confirmable},
        {135.0f, PlaneConfirmableStatus::Confirmable},
    };
    LidarPlanesRun run;
    uint64_t id = 50;
    // The second wall of a streak is never refused for its angle.
    run.AddWallAtAngleToB(id, 170.0f);
    run.Confirm(LidarSession::kWallA);
    EXPECT_EQ(run.Status(id), PlaneConfirmableStatus::Confirmable);
    run.Confirm(LidarSession::kWallB);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wallAngle);
        run.AddWallAtAngleToB(++id, c.wallAngle);
        EXPECT_EQ(run.Status(id), c.status);
    }
}

// ---------------------------------------------------------------------------------------------
// Corners from walls

TEST(AiPlaneManagerCornerTest, SquareWallsMeetAtTheFloorOnceInEitherOrder) {
    LidarPlanesRun run;
    run.Confirm(LidarSession::kWallA);
    run.Confirm(LidarSession::kWallB);
    ASSERT_TRUE(run.Intersect(LidarSession::kWallB));
    ASSERT_EQ(run.Corners().size(), 1u);
    ExpectLidarCornerNear(run.Corners()[0], 4.0f, 0.0f);
    EXPECT_TRUE(run.UsedPair(LidarSession::kWallA, LidarSession::kWallB));
    EXPECT_TRUE(run.UsedPair(LidarSession::kWallB, LidarSession::kWallA));
    EXPECT_FALSE(run.Intersect(LidarSession::kWallB));
    EXPECT_EQ(run.Corners().size(), 1u);

    // Undoing the later wall frees the pair in the order (later, earlier) only.
    run.session.capture.Inside([] { LidarPlanes().UndoLastWallConfirmation(); });
    EXPECT_FALSE(run.UsedPair(LidarSession::kWallB, LidarSession::kWallA));
    EXPECT_TRUE(run.UsedPair(LidarSession::kWallA, LidarSession::kWallB));
    EXPECT_EQ(run.Status(LidarSession::kWallB), PlaneConfirmableStatus::Confirmable);
}

TEST(AiPlaneManagerCornerTest, FacingWallsAreRefusedAndTheirPairStaysUntried) {
    LidarPlanesRun run(true, true);
    run.Confirm(LidarSession::kWallA);
    run.Confirm(LidarSession::kWallC);
    EXPECT_FALSE(run.Intersect(LidarSession::kWallC));
    EXPECT_TRUE(run.Corners().empty());
    EXPECT_FALSE(run.UsedPair(LidarSession::kWallC, LidarSession::kWallA));
    const auto lines = run.session.host.Lines(ORRIN_LOG_DEVELOPMENT);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.rfind("Two walls are parallel or incorrect with angle ", 0) == 0;
    }));
}

TEST(AiPlaneManagerCornerTest, TheFirstWallAfterAHandCornerTakesTheCornerAcross) {
    LidarPlanesRun run;
    run.session.LookDownAt(1.0f, 1.0f);
    ASSERT_EQ(orrin_press(run.session.host.module(), "AddCornerButton"), ORRIN_OK);
    run.session.capture.Frames(1);
    ASSERT_EQ(run.Corners().size(), 1u);
    EXPECT_EQ(run.session.Count("OrrinCapture::LidarManualCorner"), 1u);
    run.Confirm(LidarSession::kWallA);
    ASSERT_EQ(run.Corners().size(), 2u);
    ExpectLidarCornerNear(run.Corners()[1], 1.0f, 0.0f);
    EXPECT_EQ(run.session.Count("OrrinCapture::LidarAutoWallCorner"), 1u);
    // Only the first wall of a streak does so.
    run.Confirm(LidarSession::kWallB);
    EXPECT_EQ(run.Corners().size(), 2u);
}

// After hand-placed corners a ghost wall stands at the last one, square to the last segment;
// a confirmed wall with no other candidate left meets it there.
TEST(AiPlaneManagerCornerTest, AConfirmedWallMeetsTheGhostWallOfTheHandCorners) {
    LidarPlanesRun run(true, true);
    run.Confirm(LidarSession::kWallA);
    for (auto [x, z] : {std::pair{1.0f, 1.0f}, {3.0f, 1.0f}}) {
        run.session.LookDownAt(x, z);
        ASSERT_EQ(orrin_press(run.session.host.module(), "AddCornerButton"), ORRIN_OK);
    }
    run.session.capture.Frames(1);
    ASSERT_EQ(run.Corners().size(), 2u);
    ASSERT_TRUE(run.session.capture.Inside([] { return LidarPlanes().ghostWall() != nullptr; }));
    ASSERT_TRUE(run.Intersect(LidarSession::kWallA));
    ASSERT_EQ(run.Corners().size(), 3u);
    ExpectLidarCornerNear(run.Corners()[2], 3.0f, 0.0f);
    const auto lines = run.session.host.Lines(ORRIN_LOG_DEVELOPMENT);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Using the ghost wall to intersect!"), 1);
    // Used once: the corner made, the ghost wall goes.
    EXPECT_FALSE(run.session.capture.Inside([] { return LidarPlanes().ghostWall() != nullptr; }));
}

// The ghost wall's identifier is drawn at random; it must not be one a tracked plane has.
TEST(AiPlaneManagerCornerTest, AGhostWallNeverTakesATrackedPlanesIdentifier) {
    auto ghostId = [](bool planeWithTheFirstDraw) {
        LidarPlanesRun run;
        const ar::TrackableId firstDraw = run.session.capture.Inside([] {
            platform::Random::Seed(77);
            const auto high = static_cast<uint64_t>(platform::Random::Range(0, 10000));
            const auto low = static_cast<uint64_t>(platform::Random::Range(0, 10000));
            return ar::TrackableId{high, low};
        });
        if (planeWithTheFirstDraw) {
            orrin_plane plane = CaptureDriver::Plane(1, {3.0f, -1.0f, 2.0f}, 0.5f, 0.5f);
            plane.id = {firstDraw.high, firstDraw.low};
            plane.classification = ORRIN_PLANE_CLASSIFICATION_SEAT;
            EXPECT_EQ(run.session.capture.AddPlanes({plane}), ORRIN_OK);
        }
        for (auto [x, z] : {std::pair{1.0f, 1.0f}, {3.0f, 1.0f}}) {
            run.session.LookDownAt(x, z);
            run.session.capture.Inside([] { platform::Random::Seed(77); });
            EXPECT_EQ(orrin_press(run.session.host.module(), "AddCornerButton"), ORRIN_OK);
        }
        return std::pair{firstDraw, run.session.capture.Inside([] {
                             const LidarPlaneActor* ghost = LidarPlanes().ghostWall();
                             return ghost != nullptr ? ghost->Id() : ar::TrackableId{};
                         })};
    };
    const auto [draw, free] = ghostId(false);
    EXPECT_EQ(free, draw);  // the collision below would happen
    const auto [taken, other] = ghostId(true);
    EXPECT_EQ(taken, draw);
    EXPECT_FALSE(other.IsNone());
    EXPECT_NE(other, taken);
}

// ---------------------------------------------------------------------------------------------
// Bad and changing planes

TEST(AiPlaneManagerBadPlanesTest, AWallThatLiesFlatGivesNoCornerAndOneWarning) {
    LidarPlanesRun run;
    // Classified as a wall but facing up, like the floor: no single meeting point.
    orrin_plane flat = CaptureDriver::Plane(60, {2.0f, -0.5f, 1.5f}, 1.0f, 1.0f);
    flat.classification = ORRIN_PLANE_CLASSIFICATION_WALL;
    ASSERT_EQ(run.session.capture.AddPlanes({flat}), ORRIN_OK);
    run.session.capture.Frames(1);
    run.Confirm(LidarSession::kWallA);
    run.Confirm(60);
    for (int attempt = 0; attempt < 3; ++attempt) {
        EXPECT_FALSE(run.Intersect(60));
    }
    EXPECT_TRUE(run.Corners().empty());
    EXPECT_EQ(run.session.host.Lines(ORRIN_LOG_WARNING).size(), 1u);
    EXPECT_TRUE(run.session.host.Errors().empty());
}

// What the feed refuses costs one error line; what it takes the walls cope with: never a corner
// that is not a finite point, and the step goes on.
TEST(AiPlaneManagerBadPlanesTest, OddWallPlanesAreRefusedByTheFeedOrCopedWith) {
    struct Case {
        const char* what;
        float width;
        std::vector<float> boundary;
        int32_t status;
    };
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"no size", 0.0f, {}, ORRIN_OK},
        {"a boundary that crosses itself",
         1.0f,
         {-0.5f, -0.5f, 0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f},
         ORRIN_OK},
        {"a negative size", -1.0f, {}, ORRIN_ERROR_INVALID_ARGUMENT},
        {"a size that is not a number", kNaN, {}, ORRIN_ERROR_INVALID_ARGUMENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LidarPlanesRun run;
        run.session.AimAtWallOf(LidarSession::kWallA);
        run.session.ConfirmAimed();
        run.session.host.ClearRecords();
        orrin_plane odd = LidarSession::Wall(80, {4.0f, -0.5f, 1.5f}, Vec3::left(), c.width);
        odd.boundary = c.boundary.empty() ? nullptr : c.boundary.data();
        odd.boundary_count = static_cast<int32_t>(c.boundary.size() / 2);
        EXPECT_EQ(run.session.capture.AddPlanes({odd}), c.status);
        EXPECT_EQ(run.session.host.Errors().size(), c.status == ORRIN_OK ? 0u : 1u);
        run.session.AimAtWall({4.0f, LidarSession::kEyeY - 0.1f, 1.5f});
        run.session.ConfirmAimed();
        run.session.AimAtWallOf(LidarSession::kWallB);
        run.session.ConfirmAimed();
        for (const Vec3& corner : run.Corners()) {
            EXPECT_TRUE(std::isfinite(corner.x) && std::isfinite(corner.y) &&
                        std::isfinite(corner.z));
        }
        EXPECT_EQ(run.session.capture.Capture().state, "Corners");
    }
}

TEST(AiPlaneManagerBadPlanesTest, AClassificationThatChangesMovesThePlaneInAndOutOfTheWalls) {
    LidarPlanesRun run;
    orrin_plane wall = LidarSession::RoomWalls()[0];
    for (int32_t classification :
         {ORRIN_PLANE_CLASSIFICATION_TABLE, ORRIN_PLANE_CLASSIFICATION_WALL,
          ORRIN_PLANE_CLASSIFICATION_NONE, ORRIN_PLANE_CLASSIFICATION_WALL}) {
        wall.classification = classification;
        ASSERT_EQ(run.session.capture.UpdatePlanes({wall}), ORRIN_OK);
        run.session.capture.Frames(1);
        const bool isWall = classification == ORRIN_PLANE_CLASSIFICATION_WALL;
        EXPECT_EQ(run.WallCount(), isWall ? 4u : 3u) << classification;
        // Aimed at, it is a wall to confirm only while it is called one.
        const PlaneConfirmableStatus status = run.session.capture.Inside([] {
            const ar::ArPlane* plane =
                LidarPlanes().ArPlaneManager->GetPlane(LidarTestId(LidarSession::kWallA));
            return LidarPlanes().IsWallConfirmable(
                plane->gameObject().GetComponent<LidarPlaneActor>());
        });
        EXPECT_EQ(status,
                  isWall ? PlaneConfirmableStatus::Confirmable : PlaneConfirmableStatus::NotAWall);
    }
    run.session.capture.Inside([] {
        const ar::ArPlane* plane =
            LidarPlanes().ArPlaneManager->GetPlane(LidarTestId(LidarSession::kWallA));
        ASSERT_NE(plane, nullptr);
        std::vector<LidarPlaneActor*> actors;
        plane->gameObject().GetComponentsInChildren(actors, true);
        EXPECT_EQ(actors.size(), 1u);
    });
    // A confirmed wall keeps its place, and its plane, when it is called something else, update
    // after update.
    run.Confirm(LidarSession::kWallA);
    wall.classification = ORRIN_PLANE_CLASSIFICATION_TABLE;
    for (int update = 0; update < 3; ++update) {
        ASSERT_EQ(run.session.capture.UpdatePlanes({wall}), ORRIN_OK);
        run.session.capture.Frames(1);
    }
    EXPECT_EQ(run.WallCount(), 4u);
    run.session.capture.Inside([] {
        const AiPlaneManager& planes = LidarPlanes();
        const bool allOnPlanes =
            std::all_of(planes.ListWalls.begin(), planes.ListWalls.end(),
                        [](const auto& actor) { return actor && actor->Plane; });
        EXPECT_TRUE(allOnPlanes);
    });
    // Nor does a floor become a wall.
    orrin_plane floor = CaptureDriver::Plane(1, {0.0f, CaptureDriver::kFloorY, 0.0f}, 4.0f, 4.0f);
    floor.classification = ORRIN_PLANE_CLASSIFICATION_WALL;
    ASSERT_EQ(run.session.capture.UpdatePlanes({floor}), ORRIN_OK);
    run.session.capture.Frames(1);
    EXPECT_EQ(run.WallCount(), 4u);
    EXPECT_TRUE(run.session.host.Errors().empty());
}

TEST(AiPlaneManagerBadPlanesTest, AConfirmedWallOutlivesItsPlane) {
    LidarPlanesRun run(true, true);
    run.Confirm(LidarSession::kWallA);
    const orrin_trackable_id removed{0, LidarSession::kWallA};
    ASSERT_EQ(
        orrin_ar_planes_changed(run.session.host.module(), nullptr, 0, nullptr, 0, &removed, 1),
        ORRIN_OK);
    run.session.capture.Frames(1);
    const auto lines = run.session.host.Lines(ORRIN_LOG_DEVELOPMENT);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "We don't want to remove a confirmed wall!"),
              1);
    EXPECT_EQ(run.WallCount(), 4u);
    // It still meets the next wall where the plane stood.
    run.Confirm(LidarSession::kWallB);
    ASSERT_TRUE(run.Intersect(LidarSession::kWallB));
    ExpectLidarCornerNear(run.Corners().at(0), 4.0f, 0.0f);
    // An unconfirmed wall simply goes.
    const orrin_trackable_id other{0, LidarSession::kWallC};
    ASSERT_EQ(orrin_ar_planes_changed(run.session.host.module(), nullptr, 0, nullptr, 0, &other, 1),
              ORRIN_OK);
    run.session.capture.Frames(1);
    EXPECT_EQ(run.WallCount(), 3u);
    EXPECT_TRUE(run.session.host.Errors().empty());
}

// ---------------------------------------------------------------------------------------------
// The step: wall mode, the countdown, the hints

TEST(LidarStepTest, WallModeBeginsWhereTheFloorAimLandsTenMetresAway) {
    struct Case {
        float floorDistance;
        bool wallMode;
    };
    LidarPlanesRun run;
    for (const Case& c : {Case{9.9f, false}, Case{10.1f, true}, Case{2.0f, false}}) {
        SCOPED_TRACE(c.floorDistance);
        const Vec3 eye{2.0f, LidarSession::kEyeY, 1.5f};
        const Vec3 target{2.0f, CaptureDriver::kFloorY, 1.5f - c.floorDistance};
        run.session.capture.SetCamera(eye, Quat::LookRotation(target - eye));
        run.session.capture.Frames(2);
        EXPECT_EQ(run.session.capture.Inside([] { return LidarStep().IsInWallMode; }), c.wallMode);
        EXPECT_EQ(run.session.capture.Ui().IsShown("WallAimCursor"), c.wallMode);
        EXPECT_EQ(run.session.capture.Inside([] { return LidarPlanes().CanAddWalls; }), c.wallMode);
    }
}

TEST(LidarStepTest, BeforeTheCeilingAimingAtAWallStartsNoCountdown) {
    LidarPlanesRun run(false);
    run.session.AimAtWallOf(LidarSession::kWallA);
    run.session.Seconds(2.0f);
    EXPECT_FALSE(run.session.capture.Inside([] { return LidarStep().isAutoMarking(); }));
    EXPECT_TRUE(run.session.capture.Ui().IsShown("AimAtCeilingMessage"));
    EXPECT_EQ(run.session.Count("OrrinCapture::LidarWallConfirmed"), 0u);

    run.session.AddCeiling();
    EXPECT_EQ(run.session.Banner("CeilingConfirmedMessage"), "ar_lidar_ceiling_confirmed");
    EXPECT_FALSE(run.session.capture.Ui().IsShown("AimAtCeilingMessage"));
    run.session.Seconds(0.5f);
    EXPECT_TRUE(run.session.capture.Inside([] { return LidarStep().isAutoMarking(); }));
    run.session.Seconds(1.5f);
    EXPECT_EQ(run.session.Count("OrrinCapture::LidarWallConfirmed"), 1u);
    EXPECT_EQ(run.session.Banner("AutoWallFirstConfirmed"), "ar_lidar_first_wall_confirmed");
}

TEST(LidarStepTest, LeavingWallModeHidesTheAimedWallButNotTheConfirmedOnes) {
    LidarPlanesRun run;
    run.session.AimAtWallOf(LidarSession::kWallA);
    run.session.ConfirmAimed();
    run.session.AimAtWallOf(LidarSession::kWallB);
    run.session.Seconds(0.5f);
    auto shown = [&](uint64_t id) {
        return run.session.capture.Inside(
            [id] { return LidarPlanes().WallWithId(LidarTestId(id))->isShowed(); });
    };
    EXPECT_TRUE(shown(LidarSession::kWallB));
    run.session.LookDownAt(2.0f, 1.5f);
    run.session.capture.Frames(1);
    EXPECT_FALSE(shown(LidarSession::kWallB));
    EXPECT_TRUE(shown(LidarSession::kWallA));
    EXPECT_FALSE(run.session.capture.Inside([] { return LidarStep().isAutoMarking(); }));
    EXPECT_FALSE(run.session.capture.Ui().IsShown("WallAimCursor"));
}

// An aimed wall fades in over the time its confirmation takes; a colour text that cannot be
// read costs one error line, not one a frame.
TEST(LidarStepTest, TheAimedWallFadesInOverTheCountdown) {
    struct Case {
        const char* startColor;
        size_t errors;
    };
    for (const Case& c : {Case{"#07adea", 0}, Case{"no colour", 1}}) {
        SCOPED_TRACE(c.startColor);
        LidarPlanesRun run;
        run.session.capture.Inside(
            [&] { ConfigManager::Current()->WallVizStartColor = c.startColor; });
        run.session.AimAtWallOf(LidarSession::kWallA);
        run.session.Seconds(0.75f);
        const float alpha = run.session.capture.Inside([] {
            return LidarPlanes().WallWithId(LidarTestId(LidarSession::kWallA))->CurrentColor().a;
        });
        // Halfway from opacity 0 to 0.45.
        EXPECT_NEAR(alpha, 0.225f, 0.02f);
        EXPECT_EQ(run.session.host.Errors().size(), c.errors);
    }
}

// The host may take a plane away at any moment, also while the user holds the aim on it.
TEST(LidarStepTest, AWallRemovedDuringItsCountdownStopsTheCountdown) {
    LidarPlanesRun run;
    run.session.AimAtWallOf(LidarSession::kWallB);
    run.session.Seconds(0.5f);
    ASSERT_TRUE(run.session.capture.Inside([] { return LidarStep().isAutoMarking(); }));
    const orrin_trackable_id removed{0, LidarSession::kWallB};
    ASSERT_EQ(
        orrin_ar_planes_changed(run.session.host.module(), nullptr, 0, nullptr, 0, &removed, 1),
        ORRIN_OK);
    run.session.Seconds(2.0f);
    EXPECT_FALSE(run.session.capture.Inside([] { return LidarStep().isAutoMarking(); }));
    EXPECT_EQ(run.session.capture.Inside([] { return LidarStep().aimedWall(); }), nullptr);
    EXPECT_EQ(run.session.Count("OrrinCapture::LidarWallConfirmed"), 0u);
    EXPECT_EQ(run.WallCount(), 3u);
    EXPECT_TRUE(run.session.host.Errors().empty());
}

// A third wall nearly parallel to the second: the step says so and does not count down.
TEST(LidarStepTest, AThirdWallAtAWrongAngleShowsItsMessageInsteadOfTheCountdown) {
    LidarPlanesRun run;
    run.Confirm(LidarSession::kWallA);
    run.Confirm(LidarSession::kWallB);
    const Vec3 nearlyB = Quat::AngleAxis(10.0f, Vec3::up()) * Vec3::left();
    ASSERT_EQ(run.session.capture.AddPlanes({LidarSession::Wall(
                  70, {3.5f, CaptureDriver::kFloorY + 1.25f, 1.5f}, nearlyB, 1.0f)}),
              ORRIN_OK);
    run.session.AimAtWall({3.5f, LidarSession::kEyeY - 0.1f, 1.5f});
    run.session.Seconds(2.0f);
    EXPECT_EQ(run.Status(70), PlaneConfirmableStatus::WrongAngle);
    EXPECT_EQ(run.session.Banner("WrongWallAngleMessage"), "ar_lidar_wrong_wall_angle");
    EXPECT_FALSE(run.session.capture.Inside([] { return LidarStep().isAutoMarking(); }));
    EXPECT_EQ(run.session.Count("OrrinCapture::LidarWallConfirmed"), 0u);
}

TEST(LidarStepTest, TheModeChangeHintsStopAfterFortyEight) {
    struct Case {
        int shownBefore;
        bool shown;
    };
    for (const Case& c : {Case{0, true}, Case{47, true}, Case{48, false}}) {
        SCOPED_TRACE(c.shownBefore);
        LidarPlanesRun run;
        run.session.capture.Inside([&] {
            PrefsHelper::Of(platform::Player::Current())
                .WriteInt(PrefsHelper::PREFS_LIDAR_TRANSITION_MESSAGES, c.shownBefore);
        });
        run.session.AimAtWallOf(LidarSession::kWallA);
        run.session.capture.Frames(1);
        EXPECT_EQ(run.session.Banner("WallAimHint") == "ar_lidar_aim_at_walls", c.shown);
        const int stored = run.session.capture.Inside([] {
            return PrefsHelper::Of(platform::Player::Current())
                .ReadInt(PrefsHelper::PREFS_LIDAR_TRANSITION_MESSAGES);
        });
        EXPECT_EQ(stored, std::min(c.shownBefore + 1, 48));
    }
}

TEST(LidarStepTest, UndoTakesBackTheLastConfirmation) {
    LidarPlanesRun run;
    run.session.AimAtWallOf(LidarSession::kWallA);
    run.session.ConfirmAimed();
    ASSERT_EQ(run.Status(LidarSession::kWallA), PlaneConfirmableStatus::AlreadyConfirmed);
    run.session.LookDownAt(2.0f, 1.5f);
    ASSERT_EQ(orrin_press(run.session.host.module(), "UndoButton"), ORRIN_OK);
    run.session.capture.Frames(1);
    EXPECT_EQ(run.Status(LidarSession::kWallA), PlaneConfirmableStatus::Confirmable);
    EXPECT_TRUE(run.session.host.Errors().empty());
}

}  // namespace
}  // namespace orrin
