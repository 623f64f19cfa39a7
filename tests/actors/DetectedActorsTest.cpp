#include <gtest/gtest.h>

#include <cmath>

#include "actors/ActorFixture.h"
#include "actors/ContextAwarenessTypeExtensions.h"
#include "actors/DetectedCornerActor.h"
#include "actors/DetectedEdgeActor.h"
#include "actors/DetectedObjectActor.h"
#include "bridge/CatalogItems.h"
#include "bridge/CircularProgressBar3D.h"
#include "bridge/WallItem.h"
#include "platform/math/Quat.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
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

// Proposals at a distance from a detected corner at the origin, with a move threshold of
// 0.15 m and glides up to 0.5 m.
struct ProposalCase {
    const char* name;
    Vec3 proposal;
    // Where the actor is on the frame of the proposal and once the glide is over.
    bool movesAtOnce;
    bool movesAtAll;
};

class ProposalTest : public DetectedActorsTest,
                     public ::testing::WithParamInterface<ProposalCase> {};

TEST_P(ProposalTest, SmallMovesAreIgnoredLongOnesJumpAndTheRestGlide) {
    const ProposalCase& c = GetParam();
    Config().AiConfig.CornerMinDistanceToMove = 0.15f;
    Config().AiConfig.CornerMaxDistanceToAnimate = 0.5f;
    DetectedCornerActor& actor = Detected(Vec3::zero());
    Frames(30);  // past the pop-in
    actor.SetAsClosingCorner();
    actor.hasPlayedGrabAttentionAnimation = true;
    actor.SetAddCornerProgress(0.5f, 1.0f);

    actor.SetAiPosition(c.proposal);

    EXPECT_TRUE(Near(actor.SavedPosition, c.proposal));
    EXPECT_FALSE(actor.IsClosingCorner);
    EXPECT_TRUE(Near(actor.transform().position(), c.movesAtOnce ? c.proposal : Vec3::zero()));
    const float arc = actor.CircularProgressBar->Renderer->material()->GetFloat("_Arc2");
    EXPECT_FLOAT_EQ(arc, c.movesAtAll ? 360.0f : 180.0f) << "a move fills the ring again";
    EXPECT_EQ(actor.hasPlayedGrabAttentionAnimation, !c.movesAtAll);
    Frames(60);
    EXPECT_TRUE(Near(actor.transform().position(), c.movesAtAll ? c.proposal : Vec3::zero()));
}

INSTANTIATE_TEST_SUITE_P(
    Distances, ProposalTest,
    ::testing::Values(ProposalCase{"Tiny", {0.01f, 0.0f, 0.0f}, false, false},
                      ProposalCase{"JustBelowTheThreshold", {0.1f, 0.0f, 0.1f}, false, false},
                      ProposalCase{"Glide", {0.3f, 0.0f, 0.0f}, false, true},
                      // Measured in a straight line, height included.
                      ProposalCase{"GlideUpwards", {0.0f, 0.4f, 0.0f}, false, true},
                      ProposalCase{"Jump", {2.0f, 0.0f, -1.0f}, true, true}),
    [](const ::testing::TestParamInfo<ProposalCase>& info) { return info.param.name; });

TEST_F(DetectedActorsTest, ANewProposalDuringAGlideTakesOverTheGlide) {
    Config().AiConfig.CornerMinDistanceToMove = 0.15f;
    Config().AiConfig.CornerMaxDistanceToAnimate = 0.5f;
    DetectedCornerActor& actor = Detected(Vec3::zero());
    actor.SetAiPosition({0.4f, 0.0f, 0.0f});
    Frames(3);
    actor.SetAiPosition({3.0f, 0.0f, 0.0f});  // a jump: the glide must not pull it back
    Frames(60);
    EXPECT_TRUE(Near(actor.transform().position(), {3.0f, 0.0f, 0.0f}));
}

TEST_F(DetectedActorsTest, ParticlesTakeTheAimsColourByDistanceAndKeepTheirAlpha) {
    DetectedCornerActor& actor = Detected(Vec3::zero());
    actor.FarAwayFromAimColor = {0.0f, 0.0f, 1.0f, 1.0f};
    actor.CloseToAimColor = {1.0f, 0.0f, 0.0f, 1.0f};
    actor.DistanceToDefineFarAway = 4.0f;
    ASSERT_FALSE(actor.ListColoredParticles.empty());
    platform::ParticleSystem& particles = *actor.ListColoredParticles.front();
    particles.startColor.a = 0.25f;
    struct Case {
        float distance;
        platform::Color color;
    };
    for (const Case& c :
         {Case{0.0f, {1.0f, 0.0f, 0.0f, 0.25f}}, Case{1.0f, {0.75f, 0.0f, 0.25f, 0.25f}},
          Case{4.0f, {0.0f, 0.0f, 1.0f, 0.25f}}, Case{9.0f, {0.0f, 0.0f, 1.0f, 0.25f}}}) {
        actor.SetDistanceToAimCorner(c.distance);
        EXPECT_NEAR(particles.startColor.r, c.color.r, 1e-6f) << c.distance;
        EXPECT_NEAR(particles.startColor.b, c.color.b, 1e-6f) << c.distance;
        EXPECT_FLOAT_EQ(particles.startColor.a, 0.25f) << c.distance;
    }
}

TEST_F(DetectedActorsTest, TheRingShowsTheCountdownAndFillsAgainOnceTheAimLeavesTheCircle) {
    DetectedCornerActor& actor = Detected(Vec3::zero());
    Frames(30);
    const float radius = actor.transform().localScale().x;
    const auto arc = [&] {
        return actor.CircularProgressBar->Renderer->material()->GetFloat("_Arc2");
    };
    actor.SetAddCornerProgress(0.375f, 1.5f);
    EXPECT_FLOAT_EQ(arc(), 90.0f);
    actor.SetDistanceToAimCorner(radius * 0.5f);  // the aim inside: the countdown stays
    EXPECT_FLOAT_EQ(arc(), 90.0f);
    actor.SetDistanceToAimCorner(radius * 2.0f);
    EXPECT_FLOAT_EQ(arc(), 360.0f);
}

TEST_F(DetectedActorsTest, IntersectionsAreKeptOrClearedAndClosenessIsOnTheFloor) {
    Config().AiConfig.CornerMinDistanceToMove = 0.2f;
    DetectedCornerActor& actor = Detected({1.0f, 0.0f, 1.0f});
    const std::vector<Vec3> points{{1.0f, 0.0f, 2.0f}, {0.0f, 0.0f, 0.0f}};
    actor.SetListCornerIntersections(&points);
    ASSERT_TRUE(actor.ListCornerIntersections.has_value());
    EXPECT_EQ(actor.ListCornerIntersections->size(), 2u);
    actor.SetListCornerIntersections(nullptr);
    EXPECT_FALSE(actor.ListCornerIntersections.has_value());

    EXPECT_TRUE(actor.IsCloseToPosition({1.1f, 5.0f, 1.05f}));
    EXPECT_FALSE(actor.IsCloseToPosition({1.1f, 0.0f, 1.1f}));
}

TEST(ContextAwarenessTypeTest, ClassTextsMapWhateverTheirCase) {
    struct Case {
        const char* text;
        ContextAwarenessType type;
    };
    const Case cases[] = {
        {"floor", ContextAwarenessType::Floor},     {"wall", ContextAwarenessType::Walls},
        {"CEIL", ContextAwarenessType::Ceiling},    {"Door", ContextAwarenessType::Windoors},
        {"window", ContextAwarenessType::Windoors}, {"edge", ContextAwarenessType::Edge},
        {"edgeV", ContextAwarenessType::Edge},      {"edgeh", ContextAwarenessType::Edge},
        {"EdgeC", ContextAwarenessType::Edge},      {"corner", ContextAwarenessType::Corner},
        {"outlet", ContextAwarenessType::Outlet},   {"HEATER", ContextAwarenessType::Heater},
        {"walls", ContextAwarenessType::None},      {"", ContextAwarenessType::None},
        {" wall", ContextAwarenessType::None},      {"ceiling", ContextAwarenessType::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ContextAwarenessTypeExtensions::GetContextTypeFromIndex(c.text), c.type)
            << c.text;
    }
    EXPECT_EQ(ContextAwarenessTypeExtensions::ToString(ContextAwarenessType::Windoors), "Windoors");
    EXPECT_EQ(static_cast<int>(ContextAwarenessType::None), 8);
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

class DetectedObjectTest : public DetectedActorsTest {
protected:
    DetectedObjectTest()
        : wall(scene().CreateObject("wall", &anchor)),
          otherWall(scene().CreateObject("otherWall", &anchor)),
          actor(*factory.InstantiateDetectedObjectWall(anchor)) {
        actor.SetStartPoint(wall, {1.0f, 0.5f, 2.0f});
    }
    SceneObject& wall;
    SceneObject& otherWall;
    DetectedObjectActor& actor;
};

TEST_F(DetectedObjectTest, TheBoxStretchesToTheEndPointOnItsOwnWallOnly) {
    struct Case {
        const char* name;
        bool sameWall;
        Vec3 end;
        Vec3 centre;
        Vec3 scale;  // z: the template's depth, kept
    };
    const float depth = actor.transform().localScale().z;
    const Case cases[] = {
        {"across and up", true, {4.0f, 2.5f, 6.0f}, {2.5f, 1.5f, 4.0f}, {5.0f, 2.0f, depth}},
        {"straight above", true, {1.0f, 1.5f, 2.0f}, {1.0f, 1.0f, 2.0f}, {0.0f, 1.0f, depth}},
        {"below the start", true, {1.0f, 0.0f, 2.5f}, {1.0f, 0.25f, 2.25f}, {0.5f, 0.5f, depth}},
    };
    for (const Case& c : cases) {
        actor.UpdateEndPoint(c.sameWall ? wall : otherWall, c.end);
        EXPECT_TRUE(Near(actor.transform().position(), c.centre)) << c.name;
        EXPECT_TRUE(Near(actor.transform().localScale(), c.scale)) << c.name;
        EXPECT_TRUE(Near(actor.EndPoint, c.end)) << c.name;
    }
    const Vec3 before = actor.transform().localScale();
    actor.UpdateEndPoint(otherWall, {9.0f, 9.0f, 9.0f});
    EXPECT_TRUE(Near(actor.transform().localScale(), before));
    EXPECT_TRUE(Near(actor.EndPoint, {1.0f, 0.0f, 2.5f}));
    EXPECT_FLOAT_EQ(actor.GetSurfaceArea(), Vec3::Distance({1.0f, 0.5f, 2.0f}, actor.EndPoint));
}

TEST_F(DetectedObjectTest, SymbolPlatesKeepTheirWorldSizeWhateverTheBox) {
    struct Case {
        const char* type;
        float size;
    };
    for (const Case& c : {Case{"outlet", 0.1f}, Case{"door", 0.2f}, Case{"window", 0.2f}}) {
        actor.AttachedWallItem =
            std::make_shared<WallItem>(Vec3::zero(), Vec3::one(), c.type, false);
        actor.SetDimensions({0.0f, 2.0f, 0.0f}, {0.8f, 0.0f, 0.0f});
        actor.OnObjectPlaced();
        for (SceneObject* plate :
             {actor.ObjectIconBackground.get(), actor.SecondObjectIconBackground.get()}) {
            ASSERT_NE(plate, nullptr);
            EXPECT_TRUE(plate->activeSelf()) << c.type;
            EXPECT_FLOAT_EQ(plate->transform().localScale().x, c.size / 0.8f) << c.type;
            EXPECT_FLOAT_EQ(plate->transform().localScale().y, c.size / 2.0f) << c.type;
        }
    }
    actor.SetActorWidth(3.0f);
    EXPECT_FLOAT_EQ(actor.transform().localScale().x, 3.0f);
    EXPECT_FLOAT_EQ(actor.transform().localScale().y, 2.0f);
}

TEST_F(DetectedObjectTest, TheSymbolFollowsTheSubtypeAndTheMarkersTheConfirmation) {
    CatalogItems catalog;
    catalog.ListCatalogItems = {{"door_glass", "DoorGlass"}, {"door_plain", "DoorPlain"}};
    actor.InsertAtPosition({1.0f, 1.0f, 1.0f});
    ASSERT_TRUE(actor.AttachedWallItem);
    EXPECT_EQ(actor.AttachedWallItem->Type, ItemType::Door);
    EXPECT_TRUE(actor.AttachedWallItem->IsManuallyMade());
    EXPECT_FLOAT_EQ(actor.GetSurfaceArea(), 0.0f);

    struct Case {
        const char* subtype;
        bool confirmed;
        const char* picture;
    };
    for (const Case& c :
         {Case{"door_plain", false, "DoorPlain"}, Case{"door_glass", true, "DoorGlass"},
          Case{"door_unknown", false, "DoorGlass"}}) {
        actor.AttachedWallItem->Subtype = c.subtype;
        actor.UpdateObjectIcon(catalog, c.confirmed);
        EXPECT_EQ(actor.iconPicture(), c.picture) << c.subtype;
        EXPECT_EQ(actor.ObjectIcon->activeSelf(), c.confirmed) << c.subtype;
        EXPECT_EQ(actor.SecondObjectIcon->activeSelf(), c.confirmed) << c.subtype;
        EXPECT_EQ(actor.NotConfirmedIcon->activeSelf(), !c.confirmed) << c.subtype;
        EXPECT_EQ(actor.SecondNotConfirmedIcon->activeSelf(), !c.confirmed) << c.subtype;
    }
}

TEST_F(DetectedObjectTest, TheBoxColourShowsTheSelectionState) {
    actor.SelectionInProgressColor = {1.0f, 0.0f, 0.0f, 1.0f};
    actor.ConfirmedSelectionColor = {0.0f, 1.0f, 0.0f, 1.0f};
    actor.UnconfirmedSelectionColor = {0.0f, 0.0f, 1.0f, 1.0f};
    const auto color = [&] { return actor.CubeRenderer->material()->color; };
    actor.OnSelectionProcessStarted();
    Frames(30);
    EXPECT_FLOAT_EQ(color().r, 1.0f);
    actor.OnSelectionProcessFinished(true);
    Frames(3);
    EXPECT_GT(color().r, 0.0f) << "the change takes 0.35 s";
    Frames(30);
    EXPECT_FLOAT_EQ(color().g, 1.0f);
    actor.OnSelectionProcessFinished(false);
    Frames(30);
    EXPECT_FLOAT_EQ(color().b, 1.0f);
    EXPECT_FLOAT_EQ(color().g, 0.0f);
}

TEST_F(DetectedActorsTest, AnEdgeMarkerLiesFlatAndPopsInToItsOwnSize) {
    SceneObject& edge = scene().CreateObject("Edge", &anchor);
    edge.transform().SetLocalScale(Vec3::one() * 0.05f);
    edge.AddComponent<DetectedEdgeActor>();
    Frame();
    EXPECT_TRUE(Near(edge.transform().localEulerAngles(), {90.0f, 0.0f, 0.0f}));
    EXPECT_LT(edge.transform().localScale().x, 0.05f) << "it starts from nothing";
    Frames(90);  // the longest pause and the pop itself
    EXPECT_TRUE(Near(edge.transform().localScale(), Vec3::one() * 0.05f));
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
