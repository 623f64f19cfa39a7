/*
 * Checks the geometry an actor applies to transforms: moving to a pose, scaling about a fixed
 * pivot, and stretching a unit quad between two points. Expected positions come from mapping local
 * points through TransformPoint, which takes in position, rotation and scale together. The
 * parameterised suites build on the plain actor fixture and share its way of making actors.
 */
#include "actors/TandorActor.h"

#include <gtest/gtest.h>

#include "platform/math/Pose.h"
#include "platform/math/Quat.h"
#include "platform/scene/SceneObject.h"
#include "support/EngineFixture.h"
#include "support/VectorMatchers.h"

namespace orrin {
namespace {

using platform::Pose;
using platform::Quat;
using platform::SceneObject;
using platform::Transform;
using platform::Vec3;
using testing::Near;

class TandorActorTest : public testing::EngineFixture {
protected:
    // The reference belongs to the new scene object; without a parent the object is created at the
    // top level.
    TandorActor& MakeActor(const char* name, Transform* parent = nullptr) {
        return scene().CreateObject(name, parent).AddComponent<TandorActor>();
    }
};

TEST_F(TandorActorTest, SetPoseMovesButKeepsTheRotation) {
    TandorActor& actor = MakeActor("actor");
    const Quat before = Quat::Euler(0.0f, 15.0f, 0.0f);
    actor.transform().SetRotation(before);
    EXPECT_EQ(actor.GetPose().position, Vec3::zero());

    const Pose pose{{1.0f, 0.5f, -2.0f}, Quat::Euler(10.0f, 70.0f, 5.0f)};
    actor.SetPose(pose);

    EXPECT_TRUE(Near(actor.transform().position(), pose.position));
    EXPECT_EQ(actor.transform().rotation(), before);
    // The whole pose is remembered, rotation included, although the transform took only the
    // position. GetPose can therefore differ from the transform's rotation.
    EXPECT_EQ(actor.GetPose(), pose);
}

// Where the pivot hangs and what the target looks like; in every case the pivot stays put and
// the target's local scale becomes the asked one.
struct ScaleAroundCase {
    const char* name;
    Vec3 targetPosition;
    float targetYaw;
    // As a child the pivot would be carried along by the target's scaling; as a sibling it
    // wouldn't move by itself. Both must end at the same world point.
    bool pivotIsChild;
    Vec3 pivotLocal;  // in the target's space
    Vec3 scale;
};

class ScaleAroundTest : public TandorActorTest,
                        public ::testing::WithParamInterface<ScaleAroundCase> {};

TEST_P(ScaleAroundTest, PivotKeepsItsWorldPosition) {
    const ScaleAroundCase& c = GetParam();
    SceneObject& holder = scene().CreateObject("holder");
    TandorActor& target = MakeActor("target", &holder.transform());
    target.transform().SetPosition(c.targetPosition);
    target.transform().SetRotation(Quat::Euler(0.0f, c.targetYaw, 0.0f));
    SceneObject& pivot =
        scene().CreateObject("pivot", c.pivotIsChild ? &target.transform() : &holder.transform());
    // Placed through the target's transform before scaling, so pivotLocal names the same point of
    // the target before and after the call.
    pivot.transform().SetPosition(target.transform().TransformPoint(c.pivotLocal));
    Transform* formerParent = pivot.transform().parent();
    const Vec3 fixedPoint = pivot.transform().position();

    TandorActor::ScaleAround(target.transform(), pivot.transform(), c.scale);

    EXPECT_TRUE(Near(pivot.transform().position(), fixedPoint));
    EXPECT_TRUE(Near(target.transform().localScale(), c.scale));
    // The pivot must end under the parent it had, whatever happens to the hierarchy during the
    // call.
    EXPECT_EQ(pivot.transform().parent(), formerParent);
    // The target's point that was at the pivot is still there.
    EXPECT_TRUE(Near(target.transform().TransformPoint(c.pivotLocal), fixedPoint));
}

// For ChildAtBottom the pivot sits at y = 2 - 0.5 = 1.5. Doubling y puts it 1 below the target's
// origin, so the target has to rise to 2.5.
INSTANTIATE_TEST_SUITE_P(
    Pivots, ScaleAroundTest,
    ::testing::Values(
        ScaleAroundCase{"ChildAtBottom",
                        {1.0f, 2.0f, 3.0f},
                        0.0f,
                        true,
                        {0.0f, -0.5f, 0.0f},
                        {1.0f, 2.0f, 1.0f}},
        ScaleAroundCase{"ChildOfTurnedTarget",
                        {-1.0f, 0.5f, 2.0f},
                        35.0f,
                        true,
                        {0.3f, -0.5f, 0.1f},
                        {2.0f, 3.0f, 0.5f}},
        ScaleAroundCase{
            "Sibling", {0.0f, 1.0f, 0.0f}, 90.0f, false, {0.5f, -0.5f, 0.0f}, {1.0f, 4.0f, 1.0f}}),
    [](const ::testing::TestParamInfo<ScaleAroundCase>& info) { return info.param.name; });

TEST_F(TandorActorTest, DoublingYAboutABottomPivotGrowsUpwardsOnly) {
    TandorActor& target = MakeActor("target");
    target.transform().SetPosition({0.0f, 0.5f, 0.0f});  // a unit box standing on y = 0
    SceneObject& pivot = scene().CreateObject("pivot", &target.transform());
    pivot.transform().SetLocalPosition({0.0f, -0.5f, 0.0f});

    TandorActor::ScaleAround(target.transform(), pivot.transform(), {1.0f, 2.0f, 1.0f});

    EXPECT_TRUE(Near(pivot.transform().position(), Vec3::zero()));
    EXPECT_TRUE(Near(target.transform().TransformPoint({0.0f, -0.5f, 0.0f}), Vec3::zero()));
    EXPECT_TRUE(Near(target.transform().TransformPoint({0.0f, 0.5f, 0.0f}), {0.0f, 2.0f, 0.0f}));
}

// The look target is the end (as for walls, which look at the previous corner), a point
// further along the segment's line, or none.
enum class LookTarget { None, End, BeyondStart };

struct StretchCase {
    const char* name;
    Vec3 start;
    Vec3 end;
    LookTarget target;
    // Tells which end the quad's local +x side lands on: the side nearer the look target, or the
    // start when there is no target.
    bool xTowardsEnd;
};

class StretchQuadTest : public TandorActorTest,
                        public ::testing::WithParamInterface<StretchCase> {};

TEST_P(StretchQuadTest, UnitQuadSpansTheSegmentUpright) {
    const StretchCase& c = GetParam();
    TandorActor& quad = MakeActor("quad");
    // An unrelated starting yaw, so the expected direction can't be left over from the initial
    // rotation.
    quad.transform().SetRotation(Quat::Euler(0.0f, 200.0f, 0.0f));
    SceneObject& target = scene().CreateObject("target");
    // BeyondStart mirrors the end through the start: (1, 0.25, 1) and (-2, 0.25, 3) give (4, 0.25,
    // -1). The None case gets this position too, but passes null instead of the transform.
    target.transform().SetPosition(c.target == LookTarget::End ? c.end
                                                               : c.start + (c.start - c.end));

    quad.StretchQuad(c.start, c.end, 0.5f,
                     c.target == LookTarget::None ? nullptr : &target.transform());

    const float length = Vec3::Distance(c.start, c.end);
    EXPECT_TRUE(Near(quad.transform().localScale(), {length, 0.5f, 1.0f}));
    // A unit quad reaches from -0.5 to 0.5 in local x. If both ends meet the segment's ends, the
    // quad is centred on its midpoint, here (-0.5, 0.25, 2) for the diagonal.
    const Vec3 minusX = quad.transform().TransformPoint({-0.5f, 0.0f, 0.0f});
    const Vec3 plusX = quad.transform().TransformPoint({0.5f, 0.0f, 0.0f});
    EXPECT_TRUE(Near(plusX, c.xTowardsEnd ? c.end : c.start));
    EXPECT_TRUE(Near(minusX, c.xTowardsEnd ? c.start : c.end));
    EXPECT_TRUE(Near(quad.transform().up(), Vec3::up()));
}

INSTANTIATE_TEST_SUITE_P(
    Segments, StretchQuadTest,
    ::testing::Values(
        StretchCase{"AlongXLookingAtEnd", {0, 0, 0}, {3, 0, 0}, LookTarget::End, true},
        StretchCase{"DiagonalLookingAtEnd", {1, 0.25f, 1}, {-2, 0.25f, 3}, LookTarget::End, true},
        StretchCase{"DiagonalLookingBackPastStart",
                    {1, 0.25f, 1},
                    {-2, 0.25f, 3},
                    LookTarget::BeyondStart,
                    false},
        StretchCase{
            "DiagonalWithoutTarget", {1, 0.25f, 1}, {-2, 0.25f, 3}, LookTarget::None, false}),
    [](const ::testing::TestParamInfo<StretchCase>& info) { return info.param.name; });

}  // namespace
}  // namespace orrin
