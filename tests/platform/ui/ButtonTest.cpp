/*
 * Checks what a press on a button does: whether it is accepted, which handlers run, and in what
 * order. Presses are made directly through the button and report their outcome as a result value,
 * while the handlers append numbers to a shared list that shows the calls. The objects form a
 * small hierarchy, because an inactive parent or a blocked group above the button also has to stop
 * the press.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "support/EngineFixture.h"

namespace orrin::platform {
namespace {

using ::testing::ElementsAre;

// canvas (group) → bar → button; public so the table's setters can reach it.
class ButtonTest : public testing::EngineFixture {
public:
    // Declaration order matters in this fixture: each object takes its parent's transform when it
    // is created, so parents have to be initialised before their children.
    SceneObject& canvas = scene().CreateObject("canvas");
    CanvasGroup& group = canvas.AddComponent<CanvasGroup>();
    SceneObject& bar = scene().CreateObject("bar", &canvas.transform());
    SceneObject& object = scene().CreateObject("button", &bar.transform());
    Button& button = object.AddComponent<Button>();
    std::vector<int> calls;
};

TEST_F(ButtonTest, PressRunsTheHandlersOnlyWhenTheButtonCanTakeInput) {
    button.onClick.AddListener([this] { calls.push_back(1); });
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture and get the fixture
        // as an argument instead.
        void (*set)(ButtonTest&, bool);  // true: the situation, false: back to normal
        Button::PressResult result;
    };
    // Anything inactive or disabled reports Inactive, while a cleared interactable flag, on the
    // button or on a group above it, reports NotInteractable.
    const Case cases[] = {
        {"object inactive", [](ButtonTest& t, bool on) { t.object.SetActive(!on); },
         Button::PressResult::Inactive},
        {"a parent inactive", [](ButtonTest& t, bool on) { t.bar.SetActive(!on); },
         Button::PressResult::Inactive},
        {"button disabled", [](ButtonTest& t, bool on) { t.button.SetEnabled(!on); },
         Button::PressResult::Inactive},
        {"button not interactable", [](ButtonTest& t, bool on) { t.button.SetInteractable(!on); },
         Button::PressResult::NotInteractable},
        {"parent group not interactable",
         [](ButtonTest& t, bool on) { t.group.SetInteractable(!on); },
         Button::PressResult::NotInteractable},
    };
    for (const Case& c : cases) {
        c.set(*this, true);
        EXPECT_EQ(button.Press(), c.result) << c.what;
        // Undone before the next case so that each situation is tested alone. The accepted press
        // after the loop would fail if one of them were left in place.
        c.set(*this, false);
    }
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(button.Press(), Button::PressResult::Pressed);
    EXPECT_THAT(calls, ElementsAre(1));
}

TEST_F(ButtonTest, HandlersRunInOrderAndCanBeRemoved) {
    button.onClick.AddListener([this] { calls.push_back(1); });
    const auto second = button.onClick.AddListener([this] { calls.push_back(2); });
    button.onClick.AddListener([this] { calls.push_back(3); });
    button.Press();
    EXPECT_TRUE(button.onClick.RemoveListener(second));
    EXPECT_FALSE(button.onClick.RemoveListener(second));
    button.Press();
    button.onClick.RemoveAllListeners();
    button.Press();
    // The first press adds 1, 2, 3, the second adds 1, 3 without the removed handler, and the
    // third adds nothing.
    EXPECT_THAT(calls, ElementsAre(1, 2, 3, 1, 3));
}

TEST_F(ButtonTest, AHandlerMayDestroyTheButtonOrChangeTheHandlers) {
    button.onClick.AddListener([this] {
        calls.push_back(1);
        // Added during the press: runs from the next press on.
        button.onClick.AddListener([this] { calls.push_back(9); });
        // The handler destroys the button while its own event is still being raised. The second
        // handler was there when the press began, so it must still run.
        object.Destroy();
    });
    button.onClick.AddListener([this] { calls.push_back(2); });
    EXPECT_EQ(button.Press(), Button::PressResult::Pressed);
    EXPECT_THAT(calls, ElementsAre(1, 2));
    // The destroyed button can still be asked until the next frame, and it refuses the press, so
    // the handler that would add 9 is never reached.
    EXPECT_EQ(button.Press(), Button::PressResult::Inactive);
    Frame();  // the button's memory goes here; nothing may still point at it
}

}  // namespace
}  // namespace orrin::platform
