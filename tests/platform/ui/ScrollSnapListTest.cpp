/*
 * Drives a snapping list of four panels through jumps, glides, drags and removals, and checks the
 * content's x, the current panel and the order of the events. The listeners write each event as
 * text into one vector, which the tests compare whole, so an extra or missing event fails them
 * too. Glides advance only when a test runs frames, with step lengths it picks itself. Drags are
 * sent to the list's object as begin, drag and end, and the release starts the glide to the
 * nearest panel.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/input/DragEvents.h"
#include "platform/input/Screen.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollSnapList.h"
#include "support/EngineFixture.h"

namespace orrin::platform {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Four panels 200 px wide with 20 px between them: panel i is in place at content x = -220 i.
class ScrollSnapListTest : public testing::EngineFixture {
protected:
    ScrollSnapListTest() {
        Screen::SetSize(1000, 2000);
        list.SetLayout(200.0f, 20.0f);
        for (int i = 0; i < 4; ++i) {
            list.AddPanel(scene().CreateObject("p" + std::to_string(i)));
        }
        // Listening starts after the panels are added, so events holds nothing from building the
        // list.
        list.onBeginScroll.AddListener([this] { events.push_back("begin"); });
        list.onEndScroll.AddListener([this] { events.push_back("end"); });
        list.onPanelChanged.AddListener(
            [this](int index) { events.push_back("panel " + std::to_string(index)); });
    }
    float contentX() { return list.content().anchoredPosition().x; }
    std::vector<std::string> PanelNames() {
        std::vector<std::string> names;
        for (int i = 0; i < list.panelCount(); ++i) {
            names.push_back(list.panel(i)->name());
        }
        return names;
    }

    // Members are initialised in this order and before the constructor's body: the components are
    // added to object, and the body already uses list.
    SceneObject& object = scene().CreateObject("ItemsScroll");
    RectTransform& viewport = object.AddComponent<RectTransform>();
    ScrollSnapList& list = object.AddComponent<ScrollSnapList>();
    std::vector<std::string> events;
};

TEST_F(ScrollSnapListTest, PanelsAreLaidOutSideBySideUnderTheContent) {
    ASSERT_EQ(list.panelCount(), 4);
    for (int i = 0; i < 4; ++i) {
        RectTransform& panel = *list.panel(i);
        EXPECT_EQ(panel.parentRect(), &list.content());
        EXPECT_EQ(panel.anchoredPosition().x, 220.0f * static_cast<float>(i));
        EXPECT_EQ(panel.rect().width, 200.0f);
    }
    list.GoToPanel(2, false);
    // Panel 2's left edge sits on the list's left edge.
    EXPECT_EQ(list.panel(2)->WorldRectInPixels().x, viewport.WorldRectInPixels().x);
    // A jump without a glide reports the new panel but neither a begin nor an end.
    EXPECT_THAT(events, ElementsAre("panel 2"));
}

TEST_F(ScrollSnapListTest, RemovingPanelsKeepsTheShownPanelWhereItCan) {
    list.GoToPanel(2, false);
    ASSERT_TRUE(list.RemovePanel(0));  // before the shown one: p2 stays in view
    EXPECT_THAT(PanelNames(), ElementsAre("p1", "p2", "p3"));
    EXPECT_EQ(list.panel(1)->anchoredPosition().x, 220.0f);
    // p2 was at index 2 and is now at index 1. Its place moved from -440 to -220, and the content
    // has to move with it for p2 to stay in view.
    EXPECT_EQ(list.currentPanel(), 1);
    EXPECT_EQ(contentX(), -220.0f);

    // This reference does not keep the panel alive: it tests false as soon as the panel is
    // destroyed, with no frame in between.
    Ref<RectTransform> last(list.panel(2));
    ASSERT_TRUE(list.RemovePanel(2));  // the last one, after the shown one
    EXPECT_FALSE(last);                // destroyed
    EXPECT_EQ(list.currentPanel(), 1);

    EXPECT_FALSE(list.RemovePanel(5));
    EXPECT_THAT(bridge.errors,
                ElementsAre("ScrollSnapList ItemsScroll: no panel 5 to remove (2 panels)"));
    EXPECT_EQ(list.panelCount(), 2);

    list.ClearPanels();
    EXPECT_EQ(list.panelCount(), 0);
    EXPECT_EQ(list.currentPanel(), 0);
    EXPECT_EQ(contentX(), 0.0f);
    // The list counts no panels at once, but the content's children are counted only after a frame
    // has run.
    Frame();
    EXPECT_EQ(list.content().transform().childCount(), 0);
}

TEST_F(ScrollSnapListTest, GoToPanelGlidesAndComesToRestAfterTheSnapDuration) {
    ASSERT_TRUE(list.GoToPanel(3, true));
    // The target becomes the current panel when the glide starts, not when it arrives, so the
    // panel event comes before the end event.
    EXPECT_THAT(events, ElementsAre("begin", "panel 3"));
    EXPECT_EQ(list.currentPanel(), 3);
    Frame(0.125f);
    // After 0.125 s the content is strictly between panel 0 at 0 and panel 3 at -220 × 3 = -660;
    // after 0.25 s it must be exactly there.
    EXPECT_LT(contentX(), 0.0f);
    EXPECT_GT(contentX(), -660.0f);
    EXPECT_TRUE(list.isScrolling());
    Frame(0.125f);
    EXPECT_EQ(contentX(), -660.0f);
    EXPECT_THAT(events, ElementsAre("begin", "panel 3", "end"));

    // The valid indices are 0 to 3. A refused index reports one error, with or without a glide,
    // and leaves the content where it is.
    EXPECT_FALSE(list.GoToPanel(4, true));
    EXPECT_FALSE(list.GoToPanel(-1, false));
    EXPECT_EQ(bridge.errors.size(), 2u);
    EXPECT_EQ(contentX(), -660.0f);
}

TEST_F(ScrollSnapListTest, ReleasingADragSnapsToTheNearestPanel) {
    struct Case {
        int from;
        float dx;
        int settles;
    };
    // From panel 1, at -220, a drag of -111 ends at -331: 109 px from panel 2 at -440 but 111 px
    // from panel 1. A drag of -100 ends at -320, which is still nearer to panel 1.
    const Case cases[] = {
        {1, -111.0f, 2},                    // just past half a panel (110 px): the next one
        {1, -100.0f, 1},                    // not far enough: back
        {1, 120.0f, 0},  {1, -1000.0f, 3},  // past the end: the last panel
        {2, 1000.0f, 0},
    };
    for (const Case& c : cases) {
        // The jump resets the list after the previous case and may report a panel itself, so the
        // events are cleared after it.
        list.GoToPanel(c.from, false);
        events.clear();
        DragEvents::Send(object, DragPhase::Begin, {500.0f, 900.0f});
        DragEvents::Send(object, DragPhase::Drag, {500.0f + c.dx * 0.5f, 905.0f});
        // During the drag the content follows the finger's x one to one, even beyond the ends:
        // half of the -1000 case is -720, past the last panel at -660. The small changes in y have
        // no effect.
        EXPECT_FLOAT_EQ(contentX(), list.ContentPositionOf(c.from) + c.dx * 0.5f);
        DragEvents::Send(object, DragPhase::End, {500.0f + c.dx, 910.0f});
        Frames(2, 0.125f);
        EXPECT_EQ(list.currentPanel(), c.settles) << c.dx;
        EXPECT_EQ(contentX(), list.ContentPositionOf(c.settles)) << c.dx;
        std::vector<std::string> expected = {"begin"};
        // Snapping back to the starting panel still scrolls, so it has a begin and an end, but no
        // panel event.
        if (c.settles != c.from) {
            expected.push_back("panel " + std::to_string(c.settles));
        }
        expected.push_back("end");
        EXPECT_EQ(events, expected) << c.dx;
    }
}

TEST_F(ScrollSnapListTest, AFingerTakesOverAGlideWithoutASecondBegin) {
    list.GoToPanel(3, true);
    Frame(0.05f);
    const float during = contentX();
    DragEvents::Send(object, DragPhase::Begin, {500.0f, 900.0f});
    // Half a second is longer than a whole glide takes, so a glide still running under the finger
    // would show as a changed x.
    Frame(0.5f);
    EXPECT_EQ(contentX(), during);  // the glide stopped where it was
    // The finger lifts where it went down, so the list settles on whichever panel is nearest to
    // the point where the glide was stopped.
    DragEvents::Send(object, DragPhase::End, {500.0f, 900.0f});
    Frames(2, 0.125f);
    EXPECT_EQ(events.front(), "begin");
    EXPECT_EQ(events.back(), "end");
    EXPECT_EQ(std::count(events.begin(), events.end(), "begin"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "end"), 1);
    EXPECT_EQ(contentX(), list.ContentPositionOf(list.currentPanel()));
}

TEST_F(ScrollSnapListTest, DestroyingTheListDuringAGlideIsQuiet) {
    list.GoToPanel(2, true);
    object.Destroy();
    // Enough time for the glide to have finished: the destroyed list must neither send its end
    // event nor report an error.
    Frames(3, 0.125f);
    EXPECT_THAT(events, ElementsAre("begin", "panel 2"));
    EXPECT_THAT(bridge.errors, IsEmpty());
}

}  // namespace
}  // namespace orrin::platform
