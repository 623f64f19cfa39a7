/*
 * Sends drag phases to one panel and checks what its handlers were told. Each Recorder component
 * appends the events it gets to a vector owned by the test, so order and contents can be compared
 * afterwards. Send returns the number of handlers called, or -1 for a refusal, which also leaves a
 * message in the bridge's errors.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "platform/input/DragEvents.h"
#include "platform/scene/SceneObject.h"
#include "support/EngineFixture.h"

namespace orrin::platform {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The comparison operator is what lets ElementsAre match whole events.
struct Seen {
    char phase;
    Vec2 position, delta, press;
    bool operator==(const Seen& o) const {
        return phase == o.phase && position == o.position && delta == o.delta && press == o.press;
    }
};

class Recorder : public Component, public IDragHandler {
public:
    explicit Recorder(std::vector<Seen>& seen) : seen_(seen) {}
    std::function<void()> onEvent;

    void OnBeginDrag(const PointerEventData& e) override { Note('b', e); }
    void OnDrag(const PointerEventData& e) override { Note('d', e); }
    void OnEndDrag(const PointerEventData& e) override { Note('e', e); }

private:
    // The event is stored before the callback runs, and no member is touched after it, because the
    // callback may destroy the object that owns this component.
    void Note(char phase, const PointerEventData& e) {
        seen_.push_back({phase, e.position, e.delta, e.pressPosition});
        if (onEvent) {
            onEvent();
        }
    }
    std::vector<Seen>& seen_;
};

class DragEventsTest : public testing::EngineFixture {
protected:
    // The order of these members matters: the recorder is added to the panel and keeps a reference
    // to the vector, so both must be initialised before it.
    SceneObject& panel = scene().CreateObject("panel");
    std::vector<Seen> seen;
    Recorder& recorder = panel.AddComponent<Recorder>(seen);
};

TEST_F(DragEventsTest, HandlersGetThePressPositionAndTheMovementSinceTheLastEvent) {
    EXPECT_EQ(DragEvents::Send(panel, DragPhase::Begin, {100, 500}), 1);
    EXPECT_TRUE(DragEvents::IsDragging(panel));
    DragEvents::Send(panel, DragPhase::Drag, {100, 470});
    DragEvents::Send(panel, DragPhase::Drag, {102, 400});
    DragEvents::Send(panel, DragPhase::End, {102, 390});
    EXPECT_FALSE(DragEvents::IsDragging(panel));
    // Each delta is taken from the event before, not from the press: (102, 400) after (100, 470)
    // gives (2, -70), while the press position stays (100, 500).
    EXPECT_THAT(seen, ElementsAre(Seen{'b', {100, 500}, {0, 0}, {100, 500}},
                                  Seen{'d', {100, 470}, {0, -30}, {100, 500}},
                                  Seen{'d', {102, 400}, {2, -70}, {100, 500}},
                                  Seen{'e', {102, 390}, {0, -10}, {100, 500}}));
}

TEST_F(DragEventsTest, EveryEnabledHandlerOfAnActiveObjectIsCalled) {
    std::vector<Seen> second;
    Recorder& other = panel.AddComponent<Recorder>(second);
    EXPECT_EQ(DragEvents::Send(panel, DragPhase::Begin, {0, 0}), 2);
    other.SetEnabled(false);
    EXPECT_EQ(DragEvents::Send(panel, DragPhase::Drag, {0, 1}), 1);
    panel.SetActive(false);
    // An inactive panel gives 0 and not -1: the move is accepted, though nobody hears it.
    EXPECT_EQ(DragEvents::Send(panel, DragPhase::Drag, {0, 2}), 0);
    panel.SetActive(true);
    // The drag went on while the panel was hidden: the next delta counts from there.
    DragEvents::Send(panel, DragPhase::End, {0, 5});
    // The delta is 5 - 2 = 3, counted from the unheard move, not 5 - 1 = 4 from the last one
    // delivered.
    EXPECT_EQ(seen.back(), (Seen{'e', {0, 5}, {0, 3}, {0, 0}}));
}

TEST_F(DragEventsTest, MovesWithoutABeginAndBadPositionsAreRefused) {
    EXPECT_EQ(DragEvents::Send(panel, DragPhase::Drag, {1, 1}), -1);
    EXPECT_EQ(
        DragEvents::Send(panel, DragPhase::Begin, {std::numeric_limits<float>::quiet_NaN(), 0}),
        -1);
    EXPECT_THAT(seen, IsEmpty());
    EXPECT_THAT(bridge.errors,
                ElementsAre("Drag drag on panel refused: no drag has begun there",
                            "Drag begin on panel refused: the position is not a number"));
}

TEST_F(DragEventsTest, AHandlerThatDestroysTheObjectEndsTheDelivery) {
    std::vector<Seen> second;
    panel.AddComponent<Recorder>(second);
    // The recorder added first destroys the panel during its own call, so Send counts 1 and the
    // second one hears nothing.
    recorder.onEvent = [this] { panel.Destroy(); };
    EXPECT_EQ(DragEvents::Send(panel, DragPhase::Begin, {0, 0}), 1);
    EXPECT_THAT(second, IsEmpty());
    Frame();
}

}  // namespace
}  // namespace orrin::platform
