// Presses, touches, drags, typing, the mouse and the "ui" inspection through the C interface, on
// controls a test puts into the AR capture scene.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "api/Module.h"
#include "orrin/orrin.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "support/ModuleSnapshot.h"
#include "support/TestHost.h"

namespace orrin {
namespace {

using ::testing::HasSubstr;
using testing::ModuleSnapshot;
using testing::TestHost;

class InputApiTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.Send("BootstrapScene", "OnNativeMessageReceived", R"({"Type":100})");
        host.ClearRecords();
        platform::Player::Scope scope(player());
        panel = &platform::SceneObject::Create("Panel");
        group = &panel->AddComponent<platform::CanvasGroup>();
        platform::SceneObject& buttonObject =
            platform::SceneObject::Create("OkButton", &panel->transform());
        button = &buttonObject.AddComponent<platform::Button>();
        buttonObject.AddComponent<platform::Text>().SetText("OK");
        button->onClick.AddListener([this] { ++presses; });

        platform::SceneObject& fieldObject =
            platform::SceneObject::Create("NameField", &panel->transform());
        shown = &fieldObject.AddComponent<platform::Text>();
        field = &fieldObject.AddComponent<platform::InputField>();
        field->SetTextComponent(shown);
        field->SetTextWithoutNotify("before");
        field->onValueChanged.AddListener(
            [this](const std::string& text) { changes.push_back(text); });
    }

    // Goes past the C interface to the player, which the platform classes need as the current one.
    platform::Player& player() { return host.module()->module.player(); }

    enum class FieldState {
        Usable,
        PanelInactive,
        Disabled,
        NotInteractable,
        GroupNotInteractable
    };
    // Puts the field into `state` (on) or back to usable (off).
    void PutField(FieldState state, bool on) {
        platform::Player::Scope scope(player());
        switch (state) {
            case FieldState::Usable:
                break;
            case FieldState::PanelInactive:
                panel->SetActive(!on);
                break;
            case FieldState::Disabled:
                field->SetEnabled(!on);
                break;
            case FieldState::NotInteractable:
                field->SetInteractable(!on);
                break;
            case FieldState::GroupNotInteractable:
                group->SetInteractable(!on);
                break;
        }
    }

    // The text itself: these checks hold the documented member order and spelling.
    std::string Ui() { return ModuleSnapshot::Text(host.module(), "ui"); }

    TestHost host;
    platform::SceneObject* panel = nullptr;
    platform::CanvasGroup* group = nullptr;
    platform::Button* button = nullptr;
    int presses = 0;
    platform::Text* shown = nullptr;
    platform::InputField* field = nullptr;
    std::vector<std::string> changes;
};

// The group and the panel are each switched back on before the next step, so every refusal has one
// cause.
TEST_F(InputApiTest, PressRunsTheHandlersOnlyWhenTheButtonCanBeUsed) {
    EXPECT_EQ(orrin_press(host.module(), "OkButton"), ORRIN_OK);
    EXPECT_EQ(presses, 1);

    group->SetInteractable(false);
    EXPECT_EQ(orrin_press(host.module(), "OkButton"), ORRIN_ERROR_NOT_INTERACTABLE);
    group->SetInteractable(true);

    panel->SetActive(false);
    EXPECT_EQ(orrin_press(host.module(), "OkButton"), ORRIN_ERROR_NOT_INTERACTABLE);
    panel->SetActive(true);

    EXPECT_EQ(orrin_press(host.module(), "NoSuchButton"), ORRIN_ERROR_NOT_FOUND);
    EXPECT_EQ(orrin_press(host.module(), "Panel"), ORRIN_ERROR_NOT_FOUND) << "not a button";
    EXPECT_EQ(orrin_press(host.module(), nullptr), ORRIN_ERROR_INVALID_ARGUMENT);
    // The count is still 1, from the first press: none of the five refused calls ran the handler,
    // and each logged one error line.
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(host.Errors().size(), 5u);
}

TEST_F(InputApiTest, UiShowsTextsAlphaAndInteractability) {
    group->SetAlpha(0.5f);
    const std::string ui = Ui();
    EXPECT_THAT(
        ui,
        HasSubstr(
            R"({"name":"OkButton","text":"OK","alpha":0.5,"interactable":true,"sprite":null,"button":true,"input":false})"));
    EXPECT_THAT(
        ui,
        HasSubstr(
            R"({"name":"Panel","text":null,"alpha":0.5,"interactable":true,"sprite":null,"button":false,"input":false})"));
    EXPECT_THAT(
        ui,
        HasSubstr(
            R"({"name":"NameField","text":"before","alpha":0.5,"interactable":true,"sprite":null,"button":false,"input":true})"));
    // The field's own switch, as a button's: the snapshot tells a host what it may type into.
    field->SetInteractable(false);
    EXPECT_THAT(
        Ui(), HasSubstr(R"("name":"NameField","text":"before","alpha":0.5,"interactable":false)"));
    field->SetInteractable(true);
    panel->SetActive(false);
    EXPECT_THAT(Ui(), ::testing::Not(HasSubstr("OkButton")));
}

TEST_F(InputApiTest, TouchesReachInputAndBadOnesAreRefused) {
    EXPECT_EQ(orrin_touch(host.module(), 0, ORRIN_TOUCH_BEGAN, 540, 960), ORRIN_OK);
    {
        // Input is read through static functions that work on the current player, hence the scope.
        // The touch is visible at once, without a frame in between.
        platform::Player::Scope scope(player());
        ASSERT_EQ(platform::Input::touchCount(), 1);
        EXPECT_EQ(platform::Input::GetTouch(0).phase, platform::TouchPhase::Began);
    }
    // Phase 9 does not exist. The next call has a valid phase, but finger 3 never began a touch,
    // so it cannot move.
    EXPECT_EQ(orrin_touch(host.module(), 0, 9, 1, 1), ORRIN_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(orrin_touch(host.module(), 3, ORRIN_TOUCH_MOVED, 1, 1), ORRIN_ERROR_INVALID_ARGUMENT)
        << "a finger that is not down";
    EXPECT_EQ(host.Errors().size(), 2u);
}

// The two refusals are kept apart: the first has a valid phase and an unknown object, the second a
// known object and an invalid phase.
TEST_F(InputApiTest, DragOfAnUnknownObjectIsNotFound) {
    EXPECT_EQ(orrin_drag(host.module(), "NoSuchPanel", ORRIN_TOUCH_BEGAN, 1, 1),
              ORRIN_ERROR_NOT_FOUND);
    EXPECT_EQ(orrin_drag(host.module(), "Panel", 42, 1, 1), ORRIN_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(host.Errors().size(), 2u);
}

TEST_F(InputApiTest, TypedTextReplacesTheFieldsTextAndRunsItsChangeHandlersOnce) {
    const std::string longest(ORRIN_MAX_INPUT_TEXT, 'a');
    // The longest text ends in a whole multi-byte character, right at the limit.
    const std::string longestMultiByte =
        std::string(ORRIN_MAX_INPUT_TEXT - 3, 'b') + "\xE2\x82\xAC";
    for (const std::string& typed : {std::string("Kitchen"),
                                     std::string("Gr\xC3\xB6\xC3\x9F"
                                                 "e 2\xC2\xBD m"),
                                     std::string(), longest, longestMultiByte}) {
        SCOPED_TRACE(typed.substr(0, 16));
        changes.clear();
        host.ClearRecords();
        EXPECT_EQ(orrin_set_text(host.module(), "NameField", typed.c_str()), ORRIN_OK);
        EXPECT_EQ(changes, std::vector<std::string>{typed});
        EXPECT_EQ(field->text(), typed);
        EXPECT_EQ(shown->text(), typed);
        EXPECT_TRUE(host.Errors().empty());
    }
}

TEST_F(InputApiTest, SetTextRefusalsAreOneErrorLineAndLeaveTheFieldAsItWas) {
    const std::string tooLong(ORRIN_MAX_INPUT_TEXT + 1, 'a');
    const std::string megabyte(1024 * 1024, 'a');
    struct Case {
        const char* what;
        const char* object;
        const char* text;
        int32_t status;
        FieldState state;
    };
    constexpr FieldState none = FieldState::Usable;
    const Case cases[] = {
        {"a NULL object", nullptr, "x", ORRIN_ERROR_INVALID_ARGUMENT, none},
        {"a NULL text", "NameField", nullptr, ORRIN_ERROR_INVALID_ARGUMENT, none},
        {"one byte over the limit", "NameField", tooLong.c_str(), ORRIN_ERROR_INVALID_ARGUMENT,
         none},
        {"a megabyte", "NameField", megabyte.c_str(), ORRIN_ERROR_INVALID_ARGUMENT, none},
        {"an overlong encoding", "NameField", "a\xC0\xAF", ORRIN_ERROR_INVALID_ARGUMENT, none},
        {"a lone continuation byte", "NameField",
         "\x80"
         "abc",
         ORRIN_ERROR_INVALID_ARGUMENT, none},
        {"a truncated sequence", "NameField", "abc\xE2\x82", ORRIN_ERROR_INVALID_ARGUMENT, none},
        {"a surrogate", "NameField", "\xED\xA0\x80", ORRIN_ERROR_INVALID_ARGUMENT, none},
        {"beyond U+10FFFF", "NameField", "\xF4\x90\x80\x80", ORRIN_ERROR_INVALID_ARGUMENT, none},
        {"an unknown name", "NoSuchField", "x", ORRIN_ERROR_NOT_FOUND, none},
        {"a button", "OkButton", "x", ORRIN_ERROR_NOT_FOUND, none},
        {"an object without controls", "Panel", "x", ORRIN_ERROR_NOT_FOUND, none},
        {"an inactive panel", "NameField", "x", ORRIN_ERROR_NOT_INTERACTABLE,
         FieldState::PanelInactive},
        {"a disabled field", "NameField", "x", ORRIN_ERROR_NOT_INTERACTABLE, FieldState::Disabled},
        {"a non-interactable field", "NameField", "x", ORRIN_ERROR_NOT_INTERACTABLE,
         FieldState::NotInteractable},
        {"a non-interactable canvas group", "NameField", "x", ORRIN_ERROR_NOT_INTERACTABLE,
         FieldState::GroupNotInteractable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PutField(c.state, true);
        host.ClearRecords();
        EXPECT_EQ(orrin_set_text(host.module(), c.object, c.text), c.status);
        EXPECT_EQ(host.Errors().size(), 1u);
        PutField(c.state, false);
        EXPECT_EQ(field->text(), "before");
        EXPECT_EQ(shown->text(), "before");
        EXPECT_TRUE(changes.empty());
    }
}

// What the mouse looked like to the module's per-frame work, one entry per frame.
struct InputApiMouseFrame {
    platform::Vec2 position;
    platform::Vec2 scroll;
    bool held[platform::Input::kMouseButtons] = {};
    bool down[platform::Input::kMouseButtons] = {};
    bool up[platform::Input::kMouseButtons] = {};
};

class InputApiMouseProbe : public platform::Component {
public:
    explicit InputApiMouseProbe(std::vector<InputApiMouseFrame>& seen) : seen_(seen) {}

protected:
    void Update() override {
        InputApiMouseFrame frame;
        frame.position = platform::Input::mousePosition();
        frame.scroll = platform::Input::mouseScrollDelta();
        for (int b = 0; b < platform::Input::kMouseButtons; ++b) {
            frame.held[b] = platform::Input::GetMouseButton(b);
            frame.down[b] = platform::Input::GetMouseButtonDown(b);
            frame.up[b] = platform::Input::GetMouseButtonUp(b);
        }
        seen_.push_back(frame);
    }

private:
    std::vector<InputApiMouseFrame>& seen_;
};

class MouseApiTest : public InputApiTest {
protected:
    void SetUp() override {
        InputApiTest::SetUp();
        platform::Player::Scope scope(player());
        platform::SceneObject::Create("InputApiMouseProbe").AddComponent<InputApiMouseProbe>(seen);
    }

    // The frame's view of the mouse, from the next frame the module runs.
    InputApiMouseFrame NextFrame() {
        seen.clear();
        host.Frames(1);
        EXPECT_EQ(seen.size(), 1u);
        return seen.empty() ? InputApiMouseFrame{} : seen.back();
    }

    std::vector<InputApiMouseFrame> seen;
};

TEST_F(MouseApiTest, PositionButtonsAndWheelReachTheNextFrame) {
    EXPECT_EQ(orrin_mouse(host.module(), 300.0f, 700.5f, 1, 0.0f), ORRIN_OK);
    InputApiMouseFrame frame = NextFrame();
    EXPECT_EQ(frame.position.x, 300.0f);
    EXPECT_EQ(frame.position.y, 700.5f);
    EXPECT_TRUE(frame.held[0]);
    EXPECT_TRUE(frame.down[0]) << "pressed since the last frame";
    EXPECT_FALSE(frame.held[1] || frame.held[2]);

    // Held on, moved, the secondary button added; two wheel notches within one frame add up.
    EXPECT_EQ(orrin_mouse(host.module(), 310.0f, 690.0f, 1 | 2, 1.0f), ORRIN_OK);
    EXPECT_EQ(orrin_mouse(host.module(), 320.0f, 680.0f, 1 | 2, 2.5f), ORRIN_OK);
    frame = NextFrame();
    EXPECT_EQ(frame.position.x, 320.0f);
    EXPECT_EQ(frame.position.y, 680.0f);
    EXPECT_TRUE(frame.held[0] && frame.held[1]);
    EXPECT_FALSE(frame.down[0]) << "held since the frame before";
    EXPECT_TRUE(frame.down[1]);
    EXPECT_EQ(frame.scroll.y, 3.5f);
    EXPECT_EQ(frame.scroll.x, 0.0f);

    // Nothing new: the wheel's movement and the presses are gone, the buttons still held.
    frame = NextFrame();
    EXPECT_EQ(frame.scroll.y, 0.0f);
    EXPECT_FALSE(frame.down[0] || frame.down[1]);
    EXPECT_TRUE(frame.held[0] && frame.held[1]);

    // Let go of both, press the middle one, wheel towards the user.
    EXPECT_EQ(orrin_mouse(host.module(), 320.0f, 680.0f, 4, -1.0f), ORRIN_OK);
    frame = NextFrame();
    EXPECT_TRUE(frame.up[0] && frame.up[1]);
    EXPECT_FALSE(frame.held[0] || frame.held[1]);
    EXPECT_TRUE(frame.held[2] && frame.down[2]);
    EXPECT_EQ(frame.scroll.y, -1.0f);
    EXPECT_TRUE(host.Errors().empty());
}

TEST_F(MouseApiTest, ANonFiniteValueOrAnUnknownButtonIsRefusedAndChangesNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        float x, y;
        int32_t buttons;
        float wheel;
    };
    const Case cases[] = {
        {"x NaN", nan, 10.0f, 2, 1.0f},
        {"y infinite", 10.0f, inf, 2, 1.0f},
        {"x minus infinity", -inf, 10.0f, 2, 1.0f},
        {"wheel NaN", 10.0f, 10.0f, 2, nan},
        {"wheel infinite", 10.0f, 10.0f, 2, inf},
        {"button bit 3", 10.0f, 10.0f, 8, 1.0f},
        {"the highest bit", 10.0f, 10.0f, std::numeric_limits<int32_t>::min(), 1.0f},
        {"buttons -1", 10.0f, 10.0f, -1, 1.0f},
    };
    // A mouse at rest with the primary button held, and the wheel's movement of this frame.
    ASSERT_EQ(orrin_mouse(host.module(), 50.0f, 60.0f, 1, 0.0f), ORRIN_OK);
    NextFrame();
    ASSERT_EQ(orrin_mouse(host.module(), 50.0f, 60.0f, 1, 0.5f), ORRIN_OK);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.ClearRecords();
        EXPECT_EQ(orrin_mouse(host.module(), c.x, c.y, c.buttons, c.wheel),
                  ORRIN_ERROR_INVALID_ARGUMENT);
        EXPECT_EQ(host.Errors().size(), 1u);
    }
    const InputApiMouseFrame frame = NextFrame();
    EXPECT_EQ(frame.position.x, 50.0f);
    EXPECT_EQ(frame.position.y, 60.0f);
    EXPECT_TRUE(frame.held[0]);
    EXPECT_FALSE(frame.held[1] || frame.held[2] || frame.down[0] || frame.up[0]);
    EXPECT_EQ(frame.scroll.y, 0.5f) << "only the accepted call's movement";
}

// Each movement is finite, their sum within the frame is not: the call that would overflow it is
// refused, and the frame gets the largest sum that was taken.
TEST_F(MouseApiTest, AWheelSumBeyondTheFloatRangeIsRefused) {
    const float largest = std::numeric_limits<float>::max();
    for (const float sign : {1.0f, -1.0f}) {
        SCOPED_TRACE(sign);
        ASSERT_EQ(orrin_mouse(host.module(), 5.0f, 5.0f, 0, sign * largest), ORRIN_OK);
        host.ClearRecords();
        EXPECT_EQ(orrin_mouse(host.module(), 6.0f, 6.0f, 1, sign * largest),
                  ORRIN_ERROR_INVALID_ARGUMENT);
        EXPECT_EQ(host.Errors().size(), 1u);
        const InputApiMouseFrame frame = NextFrame();
        EXPECT_EQ(frame.scroll.y, sign * largest);
        EXPECT_EQ(frame.position.x, 5.0f);
        EXPECT_FALSE(frame.held[0]);
    }
}

}  // namespace
}  // namespace orrin
