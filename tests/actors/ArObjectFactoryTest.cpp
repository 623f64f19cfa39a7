#include "actors/ArObjectFactory.h"

#include <gtest/gtest.h>

#include <string>

#include "actors/ActorFixture.h"
#include "actors/ArUtils.h"
#include "actors/DepthCeiling.h"
#include "actors/DetectedCornerActor.h"
#include "actors/DetectedObjectActor.h"
#include "platform/math/Quat.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "support/VectorMatchers.h"

namespace orrin {
namespace {

using platform::Pose;
using platform::Quat;
using platform::SceneObject;
using platform::Vec3;
using testing::Near;

class ArObjectFactoryTest : public testing::ActorFixture {
protected:
    // The wall's ends on the floor, in the order of its local x.
    static Vec3 MinusXEnd(const WallActor& wall) {
        // The wall spans -0.5 to 0.5 in its local space, so y = -0.5 is its foot; TransformPoint
        // applies scale, turn and position to give the world point.
        return wall.transform().TransformPoint({-0.5f, -0.5f, 0.0f});
    }
    static Vec3 PlusXEnd(const WallActor& wall) {
        return wall.transform().TransformPoint({0.5f, -0.5f, 0.0f});
    }
};

// One sign and the corner it must anchor at. A sign above zero picks the destination; zero goes
// with the negative ones.
struct AnchorCase {
    const char* name;
    float orientationSign;
    bool anchoredAtDestination;
};

class WallBetweenPointsTest : public ArObjectFactoryTest,
                              public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(WallBetweenPointsTest, AnchorsBySignAndSpansTheCornersOnTheFloor) {
    const AnchorCase& c = GetParam();
    // The corners lie 3 m apart in x and 4 m in z, so the wall must be 5 m long and its label must
    // read "5.00M".
    const Vec3 originFloor{1.0f, 0.0f, 1.0f};
    const Vec3 destinationFloor{4.0f, 0.0f, 5.0f};
    CornerActor& origin = PlacedCorner(originFloor);
    CornerActor& destination = PlacedCorner(destinationFloor);
    WallList walls;

    factory.CreateWallBetweenTwoPoints(walls, anchor, origin.transform(), destination.transform(),
                                       c.orientationSign);

    ASSERT_EQ(walls.size(), 1u);
    WallActor& wall = *walls[0];
    EXPECT_EQ(wall.name(), "pointsWall");
    EXPECT_EQ(wall.transform().parent(), &anchor);
    // The wall stretches from its anchor to the other corner: its local x runs that way.
    const Vec3 anchorFloor = c.anchoredAtDestination ? destinationFloor : originFloor;
    const Vec3 otherFloor = c.anchoredAtDestination ? originFloor : destinationFloor;
    // Both ends are compared because a wall laid the other way round would have the same centre,
    // length and label.
    EXPECT_TRUE(Near(MinusXEnd(wall), anchorFloor));
    EXPECT_TRUE(Near(PlusXEnd(wall), otherFloor));
    // The middle of the top edge: (2.5, 0, 3) on the floor, raised by the wall's starting height
    // of 0.5.
    EXPECT_TRUE(Near(wall.transform().TransformPoint({0.0f, 0.5f, 0.0f}),
                     (originFloor + destinationFloor) * 0.5f + Vec3{0.0f, 0.5f, 0.0f}));
    EXPECT_TRUE(wall.DistanceContainer->activeSelf());
    EXPECT_EQ(wall.DistanceLabel->text(), "5.00M");
}

// 0 and 0.01 sit on either side of the switch: the first keeps the anchor at the origin, the
// second moves it to the destination.
INSTANTIATE_TEST_SUITE_P(Signs, WallBetweenPointsTest,
                         ::testing::Values(AnchorCase{"Negative", -1.0f, false},
                                           AnchorCase{"Zero", 0.0f, false},
                                           AnchorCase{"SlightlyPositive", 0.01f, true},
                                           AnchorCase{"Positive", 1.0f, true}),
                         [](const ::testing::TestParamInfo<AnchorCase>& info) {
                             return info.param.name;
                         });

TEST_F(ArObjectFactoryTest, WallBetweenCornersAnchorsOnTheCamerasSide) {
    // The camera on either side of the new wall decides which corner anchors it.
    for (float cameraZ : {-2.0f, 2.0f}) {
        // Each pass makes its own corners and lists. Those of the first pass stay in the scene but
        // are not in the lists of the second.
        CornerActor& first = PlacedCorner({0.0f, 0.0f, 0.0f});
        CornerActor& second = PlacedCorner({3.0f, 0.0f, 0.0f});
        CornerList corners{&first, &second};
        SceneObject& camera = scene().CreateObject("camera");
        camera.transform().SetPosition({1.5f, 1.4f, cameraZ});
        WallList walls;

        factory.CreateWallBetweenTwoCorners(corners, walls, second, second.GetPose(), anchor,
                                            camera.transform());

        ASSERT_EQ(walls.size(), 1u);
        // The expected anchor follows the same sign function, measured from the second corner to
        // the first. A positive sign selects the first corner at x = 0, a negative one the second
        // at x = 3.
        const float sign = ArUtils::GetOrientationSign(second.GetPose(), first.GetPose(),
                                                       {camera.transform().position(), {}});
        // A zero sign would name no side, yet would fall into the second corner's branch below.
        ASSERT_NE(sign, 0.0f);
        const Vec3 anchorFloor = sign > 0.0f ? Vec3{0.0f, 0.0f, 0.0f} : Vec3{3.0f, 0.0f, 0.0f};
        EXPECT_TRUE(Near(MinusXEnd(*walls[0]), anchorFloor)) << "camera z " << cameraZ;
        EXPECT_EQ(walls[0]->DistanceLabel->text(), "3.00M");
    }
}

TEST_F(ArObjectFactoryTest, WallBetweenCornersNeedsTwoLiveCorners) {
    CornerActor& only = PlacedCorner({0.0f, 0.0f, 0.0f});
    CornerActor& gone = PlacedCorner({2.0f, 0.0f, 0.0f});
    SceneObject& camera = scene().CreateObject("camera");
    WallList walls;

    CornerList single{&only};
    factory.CreateWallBetweenTwoCorners(single, walls, only, only.GetPose(), anchor,
                                        camera.transform());
    EXPECT_TRUE(walls.empty());
    // Errors pile up over the test, so this refusal is the first and the next one makes two.
    EXPECT_EQ(bridge.errors.size(), 1u);

    // Filled before the destruction, so the list still has two entries, the first of them emptied.
    // Counting entries is therefore not enough to find two corners.
    CornerList withDestroyed{&gone, &only};
    gone.gameObject().Destroy();
    factory.CreateWallBetweenTwoCorners(withDestroyed, walls, only, only.GetPose(), anchor,
                                        camera.transform());
    EXPECT_TRUE(walls.empty());
    EXPECT_EQ(bridge.errors.size(), 2u);
}

// The depth planes as the capture scene hands them to the factory, with a ceiling of choice.
class FixedCeiling : public DepthCeiling {
public:
    float height = 0.0f;
    float GetCeilingHeight() const override { return height; }
};

TEST_F(ArObjectFactoryTest, NewWallsTakeTheDepthSensorsCeilingOnlyAboveTwoMetres) {
    struct Case {
        const char* name;
        bool lidar;
        bool planes;  // the scene handed the factory its depth planes
        float ceiling;
        float height;  // the wall's, after it is made
    };
    const Case cases[] = {
        {"no depth planes (the sensor capture)", true, false, 0.0f, WallActor::WALL_SIZE},
        {"no ceiling found", true, true, 0.0f, WallActor::WALL_SIZE},
        {"a ceiling too low to trust", true, true, 2.0f, WallActor::WALL_SIZE},
        {"a ceiling", true, true, 2.6f, 2.6f},
        {"a ceiling, the sensor off", false, true, 2.6f, WallActor::WALL_SIZE},
    };
    auto& planes = scene().CreateObject("AiPlaneManager").AddComponent<FixedCeiling>();
    for (const Case& c : cases) {
        Config().AiConfig.IsLidarPrototypeEnabled = c.lidar;
        planes.height = c.ceiling;
        factory.AiPlaneManager = c.planes ? &planes : nullptr;
        CornerActor& origin = PlacedCorner({0.0f, 0.0f, 0.0f});
        CornerActor& destination = PlacedCorner({2.0f, 0.0f, 0.0f});
        WallList walls;

        factory.CreateWallBetweenTwoPoints(walls, anchor, origin.transform(),
                                           destination.transform(), 1.0f);

        ASSERT_EQ(walls.size(), 1u) << c.name;
        EXPECT_FLOAT_EQ(walls[0]->transform().localScale().y, c.height) << c.name;
        EXPECT_TRUE(bridge.errors.empty()) << c.name;
    }
}

TEST_F(ArObjectFactoryTest, CornersTakeThePoseAndOnlyTheAimRipples) {
    // The 30 degree turn has to arrive on the corner unchanged, for the aim and for a placed
    // corner alike; the ripple is the difference checked between them.
    const Pose pose{{1.0f, 0.0f, 2.0f}, Quat::Euler(0.0f, 30.0f, 0.0f)};
    for (bool aim : {false, true}) {
        SceneObject* corner = factory.InstantiateCorner(anchor, pose, aim);
        ASSERT_NE(corner, nullptr);
        EXPECT_EQ(corner->transform().parent(), &anchor);
        EXPECT_TRUE(Near(corner->transform().position(), pose.position));
        EXPECT_EQ(corner->transform().rotation(), pose.rotation);
        EXPECT_EQ(corner->GetComponent<CornerActor>()->RippleAim->activeSelf(), aim);
    }
}

TEST_F(ArObjectFactoryTest, WallsAreNamedAndUnturned) {
    // The 45 degree turn is passed in to show that it is dropped: the new wall takes the position
    // and the name but keeps the identity rotation.
    SceneObject* wall = factory.InstantiateWall(
        anchor, Pose{{1.0f, 0.25f, 2.0f}, Quat::Euler(0.0f, 45.0f, 0.0f)}, "AimWall");
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->name(), "AimWall");
    EXPECT_TRUE(Near(wall->transform().position(), {1.0f, 0.25f, 2.0f}));
    EXPECT_EQ(wall->transform().rotation(), Quat::identity());
}

TEST_F(ArObjectFactoryTest, DetectedCornerPopsInAndJoinsTheList) {
    DetectedCornerList detected;
    DetectedCornerActor* actor =
        factory.InstantiateDetectedCornerActor(anchor, {2, 0, 1}, detected);
    ASSERT_NE(actor, nullptr);
    ASSERT_EQ(detected.size(), 1u);
    EXPECT_EQ(detected[0].get(), actor);
    EXPECT_TRUE(Near(actor->transform().position(), {2.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(Near(actor->transform().localScale(), Vec3::zero())) << "starts from nothing";

    // Time for the growth to get going. The size reached is left open; it only has to be above
    // zero and the same on all three axes.
    Frames(30);
    const float size = actor->transform().localScale().x;
    EXPECT_GT(size, 0.0f);
    EXPECT_TRUE(Near(actor->transform().localScale(), Vec3::one() * size)) << "uniform";
}

TEST_F(ArObjectFactoryTest, DetectedObjectTakesItsParentsWorldPose) {
    SceneObject& wall = scene().CreateObject("wall", &anchor);
    // The parent is moved and turned so that world and local values differ. Applied as a local
    // pose, these numbers would put the object away from the wall.
    wall.transform().SetPositionAndRotation({1.0f, 0.25f, 3.0f}, Quat::Euler(0.0f, 60.0f, 0.0f));

    DetectedObjectActor* actor = factory.InstantiateDetectedObjectWall(wall.transform());

    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(actor->name(), "Detected object");
    EXPECT_EQ(actor->transform().parent(), &wall.transform());
    EXPECT_TRUE(Near(actor->transform().position(), {1.0f, 0.25f, 3.0f}));
    EXPECT_EQ(actor->transform().rotation(), wall.transform().rotation());
}

TEST_F(ArObjectFactoryTest, UnknownTemplatesMakeNothing) {
    // PlacedCorner dereferences what the factory returns, so this corner has to be made before the
    // template names are changed.
    CornerActor& origin = PlacedCorner({0.0f, 0.0f, 0.0f});
    factory.CornerTemplate = "NoSuchCorner";
    factory.WallTemplate = "NoSuchWall";
    EXPECT_EQ(factory.InstantiateCorner(anchor, {}, true), nullptr);
    WallList walls;
    factory.CreateWallBetweenTwoPoints(walls, anchor, origin.transform(), origin.transform(), 1.0f);
    EXPECT_TRUE(walls.empty());
    EXPECT_FALSE(bridge.errors.empty());
}

}  // namespace
}  // namespace orrin
