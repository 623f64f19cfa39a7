#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/DragEvents.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"
#include "support/RecordingNativeInterface.h"
#include "ui/DraggablePanel.h"

namespace orrin {
namespace {

using platform::DragEvents;
using platform::DragPhase;
using platform::Vec2;
using ::testing::ElementsAre;

// The catalogue's panel: its pivot at (540, 500) on the screen when the panel wakes.
class DraggablePanelTest : public testing::EngineFixture {
protected:
    DraggablePanelTest() : DraggablePanelTest(Vec2{540.0f, 500.0f}) {}
    explicit DraggablePanelTest(Vec2 home) {
        testing::SetRecordingHost(player);
        object.SetActive(false);
        rect.SetWorldPositionInPixels(home);
        panel = &object.AddComponent<DraggablePanel>();
        panel->EndDragCallback = [this](float distance) { distances.push_back(distance); };
        object.SetActive(true);
    }
    Vec2 position() const { return rect.WorldPositionInPixels(); }
    void Drag(DragPhase phase, float y) { DragEvents::Send(object, phase, {300.0f, y}); }

    platform::SceneObject& object = scene().CreateObject("CatalogPanel");
    platform::RectTransform& rect = object.AddComponent<platform::RectTransform>();
    DraggablePanel* panel = nullptr;
    std::vector<float> distances;
};

TEST_F(DraggablePanelTest, FollowsTheFingerDownButNeverRisesAboveItsHome) {
    EXPECT_EQ(panel->originalPosition(), (Vec2{540.0f, 500.0f}));
    Drag(DragPhase::Begin, 800.0f);
    struct Step {
        float fingerY;
        float panelY;
    };
    // Moves are relative to the previous event. From 800 with the panel at 500, 700 gives 400 and
    // 650 gives 350; 900 would give 600 and is held at 500; 850 is then 50 lower, giving 450.
    // Measuring from the first touch would leave that last step at 500.
    const Step steps[] = {
        {700.0f, 400.0f},
        {650.0f, 350.0f},
        {900.0f, 500.0f},  // dragged up past home: held there
        {850.0f, 450.0f},  // and follows the finger from where it is
    };
    for (const Step& step : steps) {
        rect.SetWorldPositionInPixels({600.0f, position().y});  // x drifts: the drag resets it
        Drag(DragPhase::Drag, step.fingerY);
        EXPECT_EQ(position(), (Vec2{540.0f, step.panelY})) << step.fingerY;
    }
    Drag(DragPhase::End, 850.0f);
    // The panel ends at 450, having begun the drag at 500.
    EXPECT_THAT(distances, ElementsAre(50.0f));
}

TEST_F(DraggablePanelTest, CallbackGetsTheDistanceWhicheverWayThePanelWent) {
    Drag(DragPhase::Begin, 800.0f);
    // The panel falls by 300, from 500 to 200.
    Drag(DragPhase::Drag, 500.0f);
    Drag(DragPhase::End, 500.0f);
    // Left low (not restored), then dragged up towards home: still a positive distance.
    Drag(DragPhase::Begin, 300.0f);
    // The panel rises from 200 to 240. The callback reports 40, so the distance counts from where
    // this drag began, not from home.
    Drag(DragPhase::Drag, 340.0f);
    Drag(DragPhase::End, 340.0f);
    // Dragged only upwards from home: it never moved.
    panel->RestoreToOriginalPosition();
    // Lets the glide finish, so that the next drag starts at home.
    Frame(0.25f);
    Drag(DragPhase::Begin, 100.0f);
    Drag(DragPhase::Drag, 400.0f);
    Drag(DragPhase::End, 400.0f);
    EXPECT_THAT(distances, ElementsAre(300.0f, 40.0f, 0.0f));
}

TEST_F(DraggablePanelTest, RestoreGlidesHomeAndAFingerStopsTheGlide) {
    Drag(DragPhase::Begin, 800.0f);
    Drag(DragPhase::Drag, 600.0f);
    Drag(DragPhase::End, 600.0f);
    panel->RestoreToOriginalPosition();
    Frame(0.125f);
    const float halfWay = position().y;
    // The drag left the panel at 300. The bounds are loose, so the test does not depend on the
    // easing curve.
    EXPECT_GT(halfWay, 300.0f);
    EXPECT_LT(halfWay, 500.0f);
    Drag(DragPhase::Begin, 600.0f);
    // Long enough for the whole glide, so one still running would have moved the panel.
    Frame(0.25f);
    EXPECT_EQ(position().y, halfWay);  // the glide stopped where the finger caught the panel
    Drag(DragPhase::End, 600.0f);
    // Being caught must not spoil a later restore, which starts again from the halfway position.
    panel->RestoreToOriginalPosition();
    Frame(0.25f);
    EXPECT_EQ(position(), (Vec2{540.0f, 500.0f}));
}

TEST_F(DraggablePanelTest, WithoutACallbackTheDragStillMoves) {
    panel->EndDragCallback = nullptr;
    Drag(DragPhase::Begin, 800.0f);
    Drag(DragPhase::Drag, 790.0f);
    Drag(DragPhase::End, 790.0f);
    EXPECT_EQ(position().y, 490.0f);
    EXPECT_TRUE(bridge.errors.empty());
}

// A panel made below the screen's lower edge and slid in later by its owner.
class OffScreenPanelTest : public DraggablePanelTest {
protected:
    // The panel wakes at y = -400, which must not remain its home once it has been slid in.
    OffScreenPanelTest() : DraggablePanelTest(Vec2{540.0f, -400.0f}) {}
};

TEST_F(OffScreenPanelTest, FirstDragTakesTheCurrentPlaceAsHome) {
    // Stands in for the owner sliding the panel in. No event tells the panel, so it learns the new
    // place when the drag begins.
    rect.SetWorldPositionInPixels({540.0f, 600.0f});
    Drag(DragPhase::Begin, 1000.0f);
    EXPECT_EQ(panel->originalPosition(), (Vec2{540.0f, 600.0f}));
    // Up by 100 from the new home, so the panel is held at 600; the move back to 1000 then lowers
    // it by 100 to 500.
    Drag(DragPhase::Drag, 1100.0f);
    EXPECT_EQ(position().y, 600.0f);
    Drag(DragPhase::Drag, 1000.0f);
    Drag(DragPhase::End, 1000.0f);
    EXPECT_EQ(position().y, 500.0f);
    panel->RestoreToOriginalPosition();
    Frame(0.25f);
    EXPECT_EQ(position().y, 600.0f);
}

class BarePanelTest : public testing::EngineFixture {
protected:
    BarePanelTest() { testing::SetRecordingHost(player); }
};

TEST_F(BarePanelTest, PanelWithoutARectangleRefusesDrags) {
    platform::SceneObject& object = scene().CreateObject("Bare");
    auto& panel = object.AddComponent<DraggablePanel>();
    // The missing rectangle is already logged once when the component wakes.
    EXPECT_EQ(bridge.errors.size(), 1u);
    int calls = 0;
    panel.EndDragCallback = [&calls](float) { ++calls; };
    DragEvents::Send(object, DragPhase::Begin, {0.0f, 0.0f});
    DragEvents::Send(object, DragPhase::Drag, {0.0f, -10.0f});
    DragEvents::Send(object, DragPhase::End, {0.0f, -10.0f});
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(bridge.errors.size(), 4u);  // one line for each refused event
}

}  // namespace
}  // namespace orrin
