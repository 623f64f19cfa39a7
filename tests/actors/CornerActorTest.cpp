/*
 * Checks the corner in its two roles: the aim that follows the floor point, and the placed corner
 * that stands as a post. Both come from the fixture, which makes them through the factory and
 * raises them so that the foot touches the floor. A corner's transform therefore sits above the
 * floor point that its pose holds, and many expectations turn on that difference. Configuration
 * values are set before the aim is made, because its grid is set up from them at that moment.
 */
#include "actors/CornerActor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "actors/ActorFixture.h"
#include "actors/AutoTileMaterial.h"
#include "platform/math/Quat.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "support/VectorMatchers.h"

namespace orrin {
namespace {

using platform::Pose;
using platform::Quat;
using platform::Vec3;
using testing::Near;

class CornerActorTest : public testing::ActorFixture {};

TEST_F(CornerActorTest, SetPoseMakesAFreshRecordWithoutDoorFlags) {
    CornerActor& corner = PlacedCorner({1.0f, 0.0f, 2.0f});
    corner.SetDoorState(true, false);
    ASSERT_TRUE(corner.CaptureCornerAttribute.IsStartingDoor);
    EXPECT_TRUE(corner.IsDoor);
    EXPECT_EQ(corner.CornerRenderer->sharedMaterial(), corner.DoorMaterial);

    // A new pose replaces the whole record, so the door flags set above are lost and have to be
    // set again by whoever still needs them. IsDoor and the material are not checked after this
    // call.
    corner.SetPose(Pose{{3.0f, 0.0f, 4.0f}, Quat::Euler(0.0f, 40.0f, 0.0f)});

    EXPECT_TRUE(Near(corner.CaptureCornerAttribute.Position, {3.0f, 0.0f, 4.0f}));
    EXPECT_FALSE(corner.CaptureCornerAttribute.IsStartingDoor);
    EXPECT_FALSE(corner.CaptureCornerAttribute.IsEndingDoor);
}

// Offsets are measured from the aim corner's raised position, as the filter measures them.
struct AntiShakingCase {
    const char* name;
    Vec3 offsetFromRaised;
    bool bypass;
    bool moves;
};

class AntiShakingTest : public CornerActorTest,
                        public ::testing::WithParamInterface<AntiShakingCase> {};

// The aim starts at (1, 0.25, 1) above the floor point (1, 0, 1). A new pose is compared with the
// raised position, not with the stored floor pose, and is dropped when the straight-line distance
// is too small.
TEST_P(AntiShakingTest, SmallMovesAgainstTheRaisedPositionAreIgnored) {
    const AntiShakingCase& c = GetParam();
    const Vec3 floor{1.0f, 0.0f, 1.0f};
    CornerActor& aim = AimCorner(floor);
    // The y scale is half the corner's height, so lifting the centre by it puts the foot on the
    // floor.
    const float raise = aim.transform().localScale().y;
    const Vec3 raised = aim.transform().position();
    ASSERT_TRUE(Near(raised, floor + Vec3{0.0f, raise, 0.0f}));
    const auto recordBefore = aim.CaptureCornerAttribute.Position;

    const Pose pose{raised + c.offsetFromRaised, {}};
    aim.SetPoseAtBase(pose, c.bypass);

    if (c.moves) {
        // An accepted pose is raised once more, while GetPose returns it as given. FloorBelow thus
        // ends where it began: the pose is the floor point (1, 0, 1), and raising it by 0.25 gives
        // the old position.
        EXPECT_TRUE(Near(aim.transform().position(), pose.position + Vec3{0.0f, raise, 0.0f}));
        EXPECT_EQ(aim.GetPose(), pose);
    } else {
        EXPECT_TRUE(Near(aim.transform().position(), raised));
        EXPECT_TRUE(Near(aim.GetPose().position, floor));
    }
    // Unlike SetPose, SetPoseAtBase leaves the capture record alone even when the corner moves.
    EXPECT_TRUE(Near(aim.CaptureCornerAttribute.Position, recordBefore)) << "no new record";
}

// The limit lies between 0.035 and 0.05 m. The diagonal step is about 0.035 m long and is ignored,
// although its three parts add up to 0.06. With the bypass even 0.01 m moves the aim.
INSTANTIATE_TEST_SUITE_P(
    Moves, AntiShakingTest,
    ::testing::Values(AntiShakingCase{"NoMove", {0.0f, 0.0f, 0.0f}, false, false},
                      AntiShakingCase{"WithinSensibility", {0.03f, 0.0f, 0.0f}, false, false},
                      AntiShakingCase{
                          "WithinSensibilityDiagonal", {0.02f, 0.02f, 0.02f}, false, false},
                      AntiShakingCase{"BeyondSensibility", {0.05f, 0.0f, 0.0f}, false, true},
                      // The floor point right below: a quarter metre from the raised position.
                      AntiShakingCase{"FloorBelow", {0.0f, -0.25f, 0.0f}, false, true},
                      AntiShakingCase{"BypassMovesTinySteps", {0.01f, 0.0f, 0.0f}, true, true}),
    [](const ::testing::TestParamInfo<AntiShakingCase>& info) { return info.param.name; });

TEST_F(CornerActorTest, AimAtTheStoredPositionChangesNothing) {
    CornerActor& aim = AimCorner({0.0f, 0.0f, 0.0f});
    aim.EnableAdvancedAim();
    // A first aim gives pivot, grid and cross values to compare with; 2.24 is the distance from
    // the origin to (2, 0, 1).
    aim.SetAimPosition(Pose{{2.0f, 0.0f, 1.0f}, {}}, -1.0f, 2.24f);
    aim.DistanceLabel->SetText("before");
    const Quat pivotBefore = aim.AimPivot->transform().rotation();
    const Vec3 gridScale = aim.TheGrid->transform().localScale();
    const Vec3 gridPosition = aim.TheGrid->transform().localPosition();
    const Vec3 crossPosition = aim.Cross->transform().localPosition();

    // Turn, sign and distance all differ from the first call, but the position equals the aim's
    // own, and that alone makes the call return without effect. Otherwise the label would no
    // longer read "before" and the grid would grow.
    aim.SetAimPosition(Pose{aim.GetPose().position, Quat::Euler(0.0f, 90.0f, 0.0f)}, 1.0f, 25.0f);

    EXPECT_EQ(aim.DistanceLabel->text(), "before");
    EXPECT_EQ(aim.AimPivot->transform().rotation(), pivotBefore);
    EXPECT_TRUE(Near(aim.TheGrid->transform().localScale(), gridScale));
    EXPECT_TRUE(Near(aim.TheGrid->transform().localPosition(), gridPosition));
    EXPECT_TRUE(Near(aim.Cross->transform().localPosition(), crossPosition));
}

struct GridCase {
    const char* name;
    float distance;
    bool imperial;
    float orientationSign;
    float expectedScale;
    const char* expectedLabel;
};

class GridSizeTest : public CornerActorTest, public ::testing::WithParamInterface<GridCase> {};

// The last corner lies straight ahead on z at the case's distance. The grid is scaled evenly and
// shifted by half its scale, so a scale of 60 puts it at x = 30 and z = 30 or -30.
TEST_P(GridSizeTest, GridScalePlacementAndLabel) {
    const GridCase& c = GetParam();
    Config().IsUsingImperialMetrics = c.imperial;
    CornerActor& aim = AimCorner({0.0f, 0.0f, 0.0f});

    aim.SetAimPosition(Pose{{0.0f, 0.0f, c.distance}, {}}, c.orientationSign, c.distance);

    const float s = c.expectedScale;
    EXPECT_TRUE(Near(aim.TheGrid->transform().localScale(), {s, s, s}));
    const Vec3 grid = aim.TheGrid->transform().localPosition();
    EXPECT_FLOAT_EQ(grid.x, s * 0.5f);
    // Zero counts as negative for the grid, which stays on the positive z side, but not for the
    // cross, which goes to negative z for signs below zero only. The 4.33 m case covers this.
    EXPECT_FLOAT_EQ(grid.z, c.orientationSign > 0.0f ? -s * 0.5f : s * 0.5f);
    const float crossZ = aim.Cross->transform().localPosition().z;
    EXPECT_EQ(crossZ < 0.0f, c.orientationSign < 0.0f);
    EXPECT_EQ(aim.DistanceLabel->text(), c.expectedLabel);
}

// The 1 m and 25 m cases land on the ends of the scale range, which differ between the two unit
// systems. 86 fits 4.33 × 20 = 86.6 cut to a whole number. In imperial units 1 m is 39.37 inches,
// or 3 feet and 3.37 inches, shown as 3'3".
INSTANTIATE_TEST_SUITE_P(
    Distances, GridSizeTest,
    ::testing::Values(GridCase{"OneMetreMetric", 1.0f, false, -1.0f, 60.0f, "1.00M"},
                      GridCase{"OneMetreImperial", 1.0f, true, -1.0f, 73.0f, "3'3\""},
                      GridCase{"TwentyFiveMetresMetric", 25.0f, false, 1.0f, 400.0f, "25.00M"},
                      GridCase{"TwentyFiveMetresImperial", 25.0f, true, 1.0f, 487.0f, "82'0\""},
                      GridCase{"InRangeTruncated", 4.33f, false, 0.0f, 86.0f, "4.33M"}),
    [](const ::testing::TestParamInfo<GridCase>& info) { return info.param.name; });

TEST_F(CornerActorTest, AimPivotTurnsAboutTheVerticalTowardsOrAwayFromTheLastCorner) {
    for (float sign : {-1.0f, 1.0f}) {
        CornerActor& aim = AimCorner({0.0f, 0.0f, 0.0f});
        // The last corner stands higher: the pivot still only turns about the vertical.
        const Vec3 last{3.0f, 0.7f, 3.0f};
        aim.SetAimPosition(Pose{last, {}}, sign, 4.24f);

        const platform::Transform& pivot = aim.AimPivot->transform();
        const Quat rotation = pivot.rotation();
        // Zero x and z parts mean a pure turn about the vertical; the 0.7 m height difference
        // would otherwise tilt the pivot.
        EXPECT_NEAR(rotation.x, 0.0f, 1e-6f);
        EXPECT_NEAR(rotation.z, 0.0f, 1e-6f);
        const Vec3 towards = Vec3{last.x, 0.0f, last.z}.normalized();
        // A positive sign turns the pivot's back to the last corner, a negative one turns it to
        // face that corner.
        EXPECT_TRUE(Near(pivot.forward(), sign > 0.0f ? -towards : towards)) << "sign " << sign;
    }
}

TEST_F(CornerActorTest, UpdateAimColorsActsOnlyOnAChange) {
    CornerActor& aim = AimCorner({0.0f, 0.0f, 0.0f});
    ASSERT_TRUE(aim.isGreen());
    auto sentinel = std::make_shared<platform::Material>("Sentinel");

    // The sentinel reveals any write: if the call assigned a material again, even the same green
    // one, the sentinel would be gone.
    aim.CrossRenderer->SetMaterial(sentinel);
    aim.UpdateAimColors(true);
    EXPECT_EQ(aim.CrossRenderer->sharedMaterial(), sentinel) << "already green: nothing to do";

    aim.UpdateAimColors(false);
    EXPECT_EQ(aim.CrossRenderer->sharedMaterial(), aim.RedMaterial);
    EXPECT_EQ(aim.RightAngleRenderer->sharedMaterial(), aim.RedMaterial);
    // Put back because the change to red replaced it; the second red call must now leave it in
    // place.
    aim.CrossRenderer->SetMaterial(sentinel);
    aim.UpdateAimColors(false);
    EXPECT_EQ(aim.CrossRenderer->sharedMaterial(), sentinel) << "second red call did something";

    aim.UpdateAimColors(true);
    EXPECT_EQ(aim.CrossRenderer->sharedMaterial(), aim.GreenMaterial);
    EXPECT_EQ(aim.RightAngleRenderer->sharedMaterial(), aim.GreenMaterial);
}

struct AimSetupCase {
    const char* name;
    bool imperial;
    bool circleMode;
    float multiplier;
};

class SetCornerAsAimTest : public CornerActorTest,
                           public ::testing::WithParamInterface<AimSetupCase> {};

TEST_P(SetCornerAsAimTest, RipplePulsesAndGridFollowsTheConfiguration) {
    const AimSetupCase& c = GetParam();
    // Set before the aim is made: the grid's multiplier and its visibility are expected right
    // after creation, with no further call.
    Config().IsUsingImperialMetrics = c.imperial;
    Config().IsUsingTandorCircleMode = c.circleMode;

    CornerActor& aim = AimCorner({0.0f, 0.0f, 0.0f});

    EXPECT_TRUE(aim.RippleAim->activeSelf());
    EXPECT_FLOAT_EQ(aim.TheGridMaterial->ScaleXMultiplier, c.multiplier);
    EXPECT_EQ(aim.TheGrid->activeSelf(), !c.circleMode);
    const float before = aim.RippleAim->transform().localScale().x;
    Frames(30);
    EXPECT_GT(aim.RippleAim->transform().localScale().x, before) << "the ripple grows";
    // Long after the first growth a tween still has to be running, which a pulse that played once
    // would not give. The count covers all tweens, not just the ripple's.
    Frames(300);
    EXPECT_GT(platform::Tweens::ActiveCount(), 0) << "and keeps pulsing";
}

INSTANTIATE_TEST_SUITE_P(Configurations, SetCornerAsAimTest,
                         ::testing::Values(AimSetupCase{"Metric", false, false, 0.05f},
                                           AimSetupCase{"Imperial", true, false, 0.041f},
                                           AimSetupCase{"CircleMode", false, true, 0.05f}),
                         [](const ::testing::TestParamInfo<AimSetupCase>& info) {
                             return info.param.name;
                         });

TEST_F(CornerActorTest, PlacedCornerIsWhiteAndHalfAMetreTall) {
    CornerActor& corner = PlacedCorner({1.0f, 0.0f, 1.0f});
    EXPECT_EQ(corner.CornerRenderer->sharedMaterial(), corner.WhiteMaterial);
    // The corner reaches from -1 to 1 in local y, so a y scale of 0.25 makes it 0.5 m tall, with
    // its centre 0.25 m above the floor.
    EXPECT_FLOAT_EQ(corner.transform().localScale().y, 0.25f);
    EXPECT_TRUE(Near(corner.SetHeightPivot->transform().position(), {1.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(Near(corner.finalPositionValue(), {1.0f, 0.25f, 1.0f}));
}

TEST_F(CornerActorTest, SetHeightKeepsTheFootAndResetHeightReturns) {
    CornerActor& corner = PlacedCorner({1.0f, 0.0f, 1.0f});

    corner.SetHeight(2.6f);

    // Half of 2.6: the centre rises to y = 1.3, which leaves the foot at 0 and brings the top to
    // 2.6.
    EXPECT_FLOAT_EQ(corner.transform().localScale().y, 1.3f);
    EXPECT_TRUE(Near(corner.SetHeightPivot->transform().position(), {1.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(Near(corner.transform().TransformPoint({0.0f, 1.0f, 0.0f}), {1.0f, 2.6f, 1.0f}));

    corner.ResetHeight();
    EXPECT_FLOAT_EQ(corner.transform().localScale().y, 0.25f);
    // The reset restores the position as well as the scale; with the centre still at 1.3 the short
    // corner would hang in the air.
    EXPECT_TRUE(Near(corner.transform().position(), {1.0f, 0.25f, 1.0f}));
}

TEST_F(CornerActorTest, UnusableHeightsAreRefused) {
    CornerActor& corner = PlacedCorner({1.0f, 0.0f, 1.0f});
    const Vec3 position = corner.transform().position();
    // NaN needs its own case because every ordering comparison with it is false, so a plain "not
    // above zero" test would let it through.
    for (float height : {0.0f, -1.0f, std::nanf("")}) {
        // Cleared on each pass, so the count below belongs to this height alone.
        bridge.errors.clear();
        corner.SetHeight(height);
        EXPECT_EQ(bridge.errors.size(), 1u) << height;
        EXPECT_FLOAT_EQ(corner.transform().localScale().y, 0.25f) << height;
        EXPECT_TRUE(Near(corner.transform().position(), position)) << height;
    }
}

TEST_F(CornerActorTest, SensorCaptureCornerShowsItsCone) {
    CornerActor& corner = PlacedCorner({0.0f, 0.0f, 0.0f});
    // PlacedCorner has already switched the corner to wall mode, so sensor capture is switched on
    // over that.
    corner.EnableWallModeForSensorCapture();
    EXPECT_TRUE(corner.SensorConePivot->activeSelf());
    EXPECT_FLOAT_EQ(corner.SensorConePivot->transform().localScale().y, 4.0f);
}

TEST_F(CornerActorTest, DebugModeShowsTheRecordAndFacesTheCamera) {
    CornerActor& corner = PlacedCorner({1.0f, 0.0f, 2.0f});
    platform::SceneObject& camera = scene().CreateObject("camera");
    camera.transform().SetPosition({1.0f, 1.5f, -3.0f});

    corner.EnableDebugMode(camera);
    Frame();

    EXPECT_TRUE(corner.DebugContainer->activeSelf());
    // The label shows the recorded floor point; the corner itself stands at y = 0.25.
    EXPECT_EQ(corner.DebugLabel->text(), "(1.00, 0.00, 2.00)");
    // Measured from the container, not from the corner, and with the height kept, so the label
    // also tilts towards the camera.
    const Vec3 towards =
        (camera.transform().position() - corner.DebugContainer->transform().position())
            .normalized();
    EXPECT_TRUE(Near(corner.DebugContainer->transform().forward(), towards));
}

}  // namespace
}  // namespace orrin
