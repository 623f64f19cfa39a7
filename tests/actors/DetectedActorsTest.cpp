/*
 * Checks the marks for corners and objects that detection has found. A detected corner hides while
 * a placed corner is too close, returns when that one is gone, and is destroyed once used unless
 * it is hidden. A detected object takes a start point and the turn of its wall, or refuses a point
 * that is not a number. Detected corners are made through the factory, which also enters them in
 * the fixture's list.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "actors/ActorFixture.h"
#include "actors/DetectedCornerActor.h"
#include "actors/DetectedObjectActor.h"
#include "platform/math/Quat.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "support/VectorMatchers.h"

namespace orrin {
namespace {

using platform::Quat;
using platform::Ref;
using platform::SceneObject;
using platform::Vec3;
using testing::Near;

class DetectedActorsTest : public testing::ActorFixture {
protected:
    DetectedCornerActor& Detected(Vec3 position) {
        return *factory.InstantiateDetectedCornerActor(anchor, position, detected);
    }

    DetectedCornerList detected;
};

// Offsets of a placed corner from the detected one, against a limit of 0.5 m on the floor.
// Values are exact in binary, so the boundary case is the boundary.
struct CloseCase {
    const char* name;
    Vec3 offset;
    bool visible;
};

class CloseCornersTest : public DetectedActorsTest,
                         public ::testing::WithParamInterface<CloseCase> {};

// The floor distance is the x and z differences added up, and height does not count. WellWithin
// gives 0.125 + 0.25 = 0.375 and hides the mark. ExactlyAtTheLimit gives 0.25 + 0.25 = 0.5 and
// leaves it visible, since only a smaller distance hides it.
TEST_P(CloseCornersTest, HiddenOnlyWhileAPlacedCornerIsStrictlyCloser) {
    const CloseCase& c = GetParam();
    Config().AiConfig.CornerTooCloseToAnother = 0.5f;
    const Vec3 at{1.0f, 0.0f, 2.0f};
    DetectedCornerActor& actor = Detected(at);
    // The first corner is 4 + 5 = 9 m away by that measure and stands ahead of the deciding one,
    // so the search must not stop at the first entry.
    CornerList corners{&PlacedCorner({-3.0f, 0.0f, -3.0f}), &PlacedCorner(at + c.offset)};

    actor.CheckForCloseCorners(corners);

    EXPECT_EQ(actor.gameObject().activeSelf(), c.visible);
}

INSTANTIATE_TEST_SUITE_P(
    Offsets, CloseCornersTest,
    ::testing::Values(CloseCase{"OnTop", {0.0f, 0.0f, 0.0f}, false},
                      CloseCase{"WellWithin", {0.125f, 0.0f, -0.25f}, false},
                      CloseCase{"ExactlyAtTheLimit", {0.25f, 0.0f, -0.25f}, true},
                      // 0.42 m in a straight line, but 0.6 m as the floor distance counts.
                      CloseCase{"DiagonalBeyond", {0.3f, 0.0f, 0.3f}, true},
                      CloseCase{"HeightIgnored", {0.0f, 3.0f, 0.25f}, false},
                      CloseCase{"FarAway", {2.0f, 0.0f, 0.0f}, true}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return info.param.name; });

TEST_F(DetectedActorsTest, ShowsAgainOnceTheCloseCornerIsGone) {
    Config().AiConfig.CornerTooCloseToAnother = 0.5f;
    DetectedCornerActor& actor = Detected({0.0f, 0.0f, 0.0f});
    CornerActor& close = PlacedCorner({0.1f, 0.0f, 0.0f});
    CornerList corners{&close};
    actor.CheckForCloseCorners(corners);
    ASSERT_FALSE(actor.gameObject().activeSelf());

    close.gameObject().Destroy();  // undone: the list still holds its emptied entry
    // The mark is inactive by now, so it cannot rely on its own frame updates to come back; this
    // call has to show it, passing over the emptied entry.
    actor.CheckForCloseCorners(corners);

    EXPECT_TRUE(actor.gameObject().activeSelf());
}

TEST_F(DetectedActorsTest, UsedCornerGoesUnlessHidden) {
    DetectedCornerActor& shown = Detected({0.0f, 0.0f, 0.0f});
    DetectedCornerActor& hidden = Detected({3.0f, 0.0f, 0.0f});
    hidden.gameObject().SetActive(false);
    // A Ref turns null when its object is destroyed, which makes it fit to ask about the used
    // corner afterwards. The plain reference must not be touched then.
    Ref<DetectedCornerActor> shownRef(&shown);

    shown.OnDetectedCornerUsed();
    hidden.OnDetectedCornerUsed();

    EXPECT_EQ(shownRef, nullptr);
    // The hidden mark outlives its use and merely stays inactive.
    EXPECT_FALSE(hidden.IsDestroyed());
    EXPECT_FALSE(hidden.gameObject().IsDestroyed());
}

TEST_F(DetectedActorsTest, ClosingCornerMark) {
    DetectedCornerActor& actor = Detected({0.0f, 0.0f, 0.0f});
    EXPECT_FALSE(actor.IsClosingCorner);
    actor.SetAsClosingCorner();
    EXPECT_TRUE(actor.IsClosingCorner);
}

TEST_F(DetectedActorsTest, StartPointSitsOnTheWallWithItsTurn) {
    SceneObject& wall = scene().CreateObject("wall", &anchor);
    wall.transform().SetLocalRotation(Quat::Euler(0.0f, 70.0f, 0.0f));
    // Object and wall are both children of the anchor, so the wall's local turn and the local
    // start point mean the same for both.
    DetectedObjectActor* actor = factory.InstantiateDetectedObjectWall(anchor);
    ASSERT_NE(actor, nullptr);

    actor->SetStartPoint(wall, {1.0f, 1.2f, 3.0f});

    EXPECT_EQ(actor->AttachedWall.get(), &wall);
    EXPECT_TRUE(Near(actor->StartingPoint, {1.0f, 1.2f, 3.0f}));
    EXPECT_TRUE(Near(actor->transform().localPosition(), {1.0f, 1.2f, 3.0f}));
    EXPECT_EQ(actor->transform().localRotation(), wall.transform().localRotation());
}

TEST_F(DetectedActorsTest, StartPointThatIsNotANumberIsRefused) {
    SceneObject& wall = scene().CreateObject("wall", &anchor);
    DetectedObjectActor* actor = factory.InstantiateDetectedObjectWall(anchor);
    ASSERT_NE(actor, nullptr);

    // One bad coordinate is enough. The refusal comes before anything is attached, so AttachedWall
    // stays null and a single error is reported.
    actor->SetStartPoint(wall, {std::nanf(""), 0.0f, 0.0f});

    EXPECT_EQ(actor->AttachedWall, nullptr);
    EXPECT_EQ(bridge.errors.size(), 1u);
}

}  // namespace
}  // namespace orrin
