// Corner placement and room closing in the AR capture scene, driven through the C interface.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "actors/CornerActor.h"
#include "actors/WallActor.h"
#include "ar/ArPlaneManager.h"
#include "capture/ArManager.h"
#include "capture/CaptureProcessManager.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/SceneObject.h"
#include "support/CaptureDriver.h"
#include "support/TestHost.h"

namespace orrin {
namespace {

using platform::Vec3;
using testing::CaptureDriver;
using testing::TestHost;

class CornerSceneTest : public ::testing::Test {
protected:
    CornerSceneTest() {
        capture.OpenArCapture();
        capture.AddFloor();
    }

    void AddCorners(const std::vector<std::pair<float, float>>& points) {
        for (auto [x, z] : points) {
            ASSERT_TRUE(capture.AddCornerAt(x, z)) << x << ", " << z;
        }
    }
    bool HasAimWall() {
        return capture.Inside([] { return static_cast<bool>(ArManager::Instance()->AimWall); });
    }

    TestHost host;
    CaptureDriver capture{host};
};

TEST_F(CornerSceneTest, EachCornerAfterTheFirstBringsTheWallToThePreviousOne) {
    EXPECT_TRUE(capture.Inside([] { return ArManager::Instance()->PlaneManager->enabled(); }));
    AddCorners({{1, 2}});
    // From the first corner on the floor stays as found.
    EXPECT_FALSE(capture.Inside([] { return ArManager::Instance()->PlaneManager->enabled(); }));
    EXPECT_EQ(capture.Capture().walls.size(), 0u);
    EXPECT_TRUE(HasAimWall());

    AddCorners({{3, 2}, {3, 4}});
    const auto capturedCorners = capture.Capture().corners;
    ASSERT_EQ(capturedCorners.size(), 3u);
    const auto third = capturedCorners.at(2).position;
    // Aimed through the camera: within a few float steps of the aimed point.
    EXPECT_NEAR(third.x, 3.0, 1e-5);
    EXPECT_FLOAT_EQ(static_cast<float>(third.y), CaptureDriver::kFloorY);
    EXPECT_NEAR(third.z, 4.0, 1e-5);
    EXPECT_EQ(capture.Capture().walls.size(), 2u);
    EXPECT_EQ(host.CallsTo("onCornerClick").size(), 0u);  // the corner step's host call, not ours
}

// Door corners pair up in the order they are placed: the first starts a door, the second ends it
// and the third starts another. A plain corner carries neither flag.
TEST_F(CornerSceneTest, DoorCornersStartEndAndStartAgain) {
    ASSERT_TRUE(capture.AddCornerAt(1, 2, true));
    ASSERT_TRUE(capture.AddCornerAt(2, 2, true));
    ASSERT_TRUE(capture.AddCornerAt(3, 2, true));
    ASSERT_TRUE(capture.AddCornerAt(3, 3, false));
    const std::vector<std::pair<bool, bool>> expected = {
        {true, false}, {false, true}, {true, false}, {false, false}};
    const auto corners = capture.Capture().corners;
    ASSERT_EQ(corners.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(corners.at(i).isStartingDoor, expected[i].first) << i;
        EXPECT_EQ(corners.at(i).isEndingDoor, expected[i].second) << i;
    }
}

TEST_F(CornerSceneTest, ACornerNearerThanFifteenCentimetresToTheFirstClosesTheRoom) {
    struct Case {
        float z;
        bool closes;
    };
    // The first corner is at (1, 2), so z = 2.14 is 0.14 m away and closes the room, while 2.15 is
    // 0.15 m away and becomes a corner of its own.
    for (const Case& c : {Case{2.14f, true}, Case{2.15f, false}}) {
        TestHost freshHost;
        CaptureDriver fresh(freshHost);
        fresh.OpenArCapture();
        fresh.AddFloor();
        for (auto [x, z] : {std::pair{1.0f, 2.0f}, {3.0f, 2.0f}, {3.0f, 4.0f}, {1.0f, c.z}}) {
            fresh.AddCornerExactly(x, z);
        }
        const auto state = fresh.Capture();
        EXPECT_EQ(state.state, c.closes ? "Height" : "Corners") << c.z;
        EXPECT_EQ(state.corners.size(), c.closes ? 3u : 4u) << c.z;
        // Closed, the closing wall joins the last corner to the first.
        EXPECT_EQ(state.walls.size(), 3u) << c.z;
    }
}

TEST_F(CornerSceneTest, ACornerWithinFiveCentimetresOnTheFloorIsTooClose) {
    capture.AddCornerExactly(1, 2);
    struct Case {
        Vec3 position;
        bool tooClose;
    };
    const Case cases[] = {
        {{1.0f, CaptureDriver::kFloorY, 2.05f}, true},
        {{1.03f, CaptureDriver::kFloorY, 2.02f}, true},  // 0.05 as |dx| + |dz|
        {{1.0f, CaptureDriver::kFloorY, 2.06f}, false},
        {{1.04f, CaptureDriver::kFloorY, 2.03f}, false},  // 0.05 straight, 0.07 on the floor
        {{1.0f, 5.0f, 2.0f}, true},                       // height does not count
    };
    for (const Case& c : cases) {
        EXPECT_EQ(capture.Inside([&] {
            return ArManager::Instance()->CheckIfAnyCornerIsTooClose(c.position);
        }),
                  c.tooClose)
            << c.position.x << ", " << c.position.z;
    }
    capture.AimAtFloor(1.0f, 2.04f);
    EXPECT_TRUE(capture.Inside([] { return ArManager::Instance()->CheckIfAnyCornerIsTooClose(); }));
}

// There are three bands around the right angle: 0.05 m off snaps and stays green, 0.08 m off is
// near but not snapped and turns red, and 0.3 m off is plainly another angle and is green again.
TEST_F(CornerSceneTest, TheAimSnapsToARightAngleAndTurnsRedWhenNearButNotSnapped) {
    AddCorners({{1, 2}, {3, 2}});
    struct Case {
        float x;
        bool snapped;
        bool green;
    };
    // The wall from (3, 2) towards +z at 1 m: off the right-angle line by x − 3.
    for (const Case& c :
         {Case{3.05f, true, true}, Case{3.08f, false, false}, Case{3.3f, false, true}}) {
        capture.AimAtFloor(c.x, 3.0f);
        const auto aim = capture.Capture().aim;
        ASSERT_TRUE(aim.has_value());
        EXPECT_EQ(aim->snapped, c.snapped) << c.x;
        EXPECT_EQ(aim->green, c.green) << c.x;
        if (c.snapped) {
            // Snapping moves the aim itself from x = 3.05 onto the line x = 3, so a corner placed
            // now would stand at the right angle.
            EXPECT_NEAR(aim->position.x, 3.0, 1e-4);
        }
    }
}

TEST_F(CornerSceneTest, UndoRemovesTheLastCornerAndWallAndTheAimWallWithTheOnlyCorner) {
    AddCorners({{1, 2}, {3, 2}});
    capture.Inside([] { ArManager::Instance()->Undo(); });
    capture.Frames(1);
    EXPECT_EQ(capture.Capture().corners.size(), 1u);
    EXPECT_EQ(capture.Capture().walls.size(), 0u);
    EXPECT_TRUE(HasAimWall());

    capture.Inside([] { ArManager::Instance()->Undo(); });
    capture.Frames(1);
    EXPECT_EQ(capture.Capture().corners.size(), 0u);
    EXPECT_FALSE(HasAimWall());
    EXPECT_FALSE(
        capture.Inside([] { return ArManager::Instance()->AimCorner->AimPivot->activeSelf(); }));

    // An empty history changes nothing.
    capture.Frames(30);  // past the undo button's fade
    const std::string before = capture.CaptureText();
    capture.Inside([] { ArManager::Instance()->Undo(); });
    capture.Frames(1);
    EXPECT_EQ(capture.CaptureText(), before);
}

TEST_F(CornerSceneTest, TheDottedLineJoinsFirstAndLastCornerWhileClosingIsPossible) {
    auto dotted = [&] {
        return capture.Inside([] {
            platform::LineRenderer* line = ArManager::Instance()->DottedLineRenderer.get();
            return std::pair{line->gameObject().activeSelf(),
                             std::pair{line->GetPosition(0), line->GetPosition(1)}};
        });
    };
    AddCorners({{1, 2}, {3, 2}, {3, 4}});
    capture.AimAtFloor(2.0f, 4.0f);
    EXPECT_FALSE(capture.Capture().canCloseRoom);
    EXPECT_FALSE(dotted().first);

    AddCorners({{1, 4}});  // a 2 m square: closing is possible from anywhere
    capture.AimAtFloor(2.0f, 3.0f);
    EXPECT_TRUE(capture.Capture().canCloseRoom);
    const auto [shown, points] = dotted();
    EXPECT_TRUE(shown);
    EXPECT_FLOAT_EQ(points.first.x, 1.0f);
    EXPECT_FLOAT_EQ(points.first.z, 2.0f);
    EXPECT_FLOAT_EQ(points.second.x, 1.0f);
    EXPECT_FLOAT_EQ(points.second.z, 4.0f);
}

TEST_F(CornerSceneTest, ClosingHidesTheAimAndReopeningBringsItBack) {
    AddCorners({{1, 2}, {3, 2}, {3, 4}, {1, 4}});
    capture.Inside([] { ArManager::Instance()->CaptureProcessManager->OnRoomClosed(); });
    capture.Frames(1);
    EXPECT_EQ(capture.Capture().state, "Height");
    EXPECT_EQ(capture.Capture().walls.size(), 4u);
    EXPECT_FALSE(capture.Capture().aim.has_value());

    capture.Inside([] { ArManager::Instance()->CaptureProcessManager->Undo(); });
    capture.AimAtFloor(2.0f, 3.0f);
    EXPECT_EQ(capture.Capture().state, "Corners");
    EXPECT_EQ(capture.Capture().walls.size(), 3u);
    EXPECT_TRUE(capture.Capture().aim.has_value());
    EXPECT_TRUE(HasAimWall());
    for (const auto& wall : capture.Capture().walls) {
        EXPECT_DOUBLE_EQ(wall.height, WallActor::WALL_SIZE);
    }
}

TEST_F(CornerSceneTest, APendingCornerOnASecondWallIsAddedFirstWhenTheAimIsFarFromIt) {
    AddCorners({{1, 2}});
    struct Case {
        float aimX;
        size_t cornersAdded;
    };
    // The pending corner stands at (3, 2); the aim is 2.0 m away on the floor, then 0.9 m.
    for (const Case& c : {Case{3.0f, 2}, Case{3.0f, 1}}) {
        const size_t before = capture.Capture().corners.size();
        const float aimZ = c.cornersAdded == 2 ? 4.0f : 2.9f;
        capture.AimAtFloor(c.aimX, aimZ);
        capture.Inside([&] {
            ArManager& arManager = *ArManager::Instance();
            arManager.lidarSecondaryAimWallPosition = {3.0f, 0.0f, 2.0f};
            const size_t undoBefore = arManager.GetUndoActionsCount();
            EXPECT_TRUE(arManager.OnAddCornerClick(false, false));
            EXPECT_EQ(arManager.GetUndoActionsCount() - undoBefore, c.cornersAdded);
            if (c.cornersAdded == 2) {
                // Taken at the aimed corner's height, and no longer pending.
                EXPECT_FLOAT_EQ(arManager.listCorners[before]->GetPose().position.y,
                                CaptureDriver::kFloorY);
                EXPECT_FALSE(arManager.lidarSecondaryAimWallPosition.has_value());
            }
            arManager.lidarSecondaryAimWallPosition.reset();
        });
        capture.Frames(1);
        EXPECT_EQ(capture.Capture().corners.size() - before, c.cornersAdded) << aimZ;
    }
}

// Aimed straight across from the wall that the pending corner runs along, the pending corner
// lands on the last corner: adding it would make a wall of no length.
TEST_F(CornerSceneTest, APendingCornerOnTheLastCornerIsDroppedAndTheAimedOneAdded) {
    AddCorners({{1, 2}});
    capture.AimAtFloor(3.0f, 4.0f);
    capture.Inside([] {
        ArManager& arManager = *ArManager::Instance();
        arManager.lidarSecondaryAimWallPosition = {1.0f, 0.0f, 2.0f};
        const size_t undoBefore = arManager.GetUndoActionsCount();
        EXPECT_TRUE(arManager.OnAddCornerClick(false, false));
        EXPECT_EQ(arManager.GetUndoActionsCount() - undoBefore, 1u);
        EXPECT_FALSE(arManager.lidarSecondaryAimWallPosition.has_value());
    });
    capture.Frames(1);
    const auto corners = capture.Capture().corners;
    ASSERT_EQ(corners.size(), 2u);
    EXPECT_NEAR(corners[1].position.x, 3.0, 1e-5);
    EXPECT_NEAR(corners[1].position.z, 4.0, 1e-5);
}

}  // namespace
}  // namespace orrin
