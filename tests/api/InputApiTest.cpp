// Presses, touches, drags and the "ui" inspection through the C interface, on controls a test
// puts into the AR capture scene.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "api/Module.h"
#include "orrin/orrin.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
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
    // The start message comes first so that the controls are made in the AR capture scene and not
    // in the one it replaces. The scope makes this host's player the current one while objects are
    // created, and it ends with SetUp, so the C calls in the tests run without it, as a host's
    // would.
    void SetUp() override {
        host.Send("BootstrapScene", "OnNativeMessageReceived", R"({"Type":100})");
        host.ClearRecords();
        platform::Player::Scope scope(player());
        panel = &platform::SceneObject::Create("Panel");
        group = &panel->AddComponent<platform::CanvasGroup>();
        platform::SceneObject& buttonObject =
            platform::SceneObject::Create("OkButton", &panel->transform());
        // The button sits below the panel, so the panel's canvas group and its active state decide
        // over the button too. Several tests rely on that.
        button = &buttonObject.AddComponent<platform::Button>();
        buttonObject.AddComponent<platform::Text>().SetText("OK");
        // Counts the presses that really reach a handler, which the returned code alone would not
        // prove.
        button->onClick.AddListener([this] { ++presses; });
    }

    // Goes past the C interface to the player, which the platform classes need as the current one.
    platform::Player& player() { return host.module()->module.player(); }

    // The text itself: these checks hold the documented member order and spelling.
    std::string Ui() { return ModuleSnapshot::Text(host.module(), "ui"); }

    TestHost host;
    platform::SceneObject* panel = nullptr;
    platform::CanvasGroup* group = nullptr;
    platform::Button* button = nullptr;
    int presses = 0;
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
    // The alpha is set on the group only, yet both elements must show 0.5, the button by way of
    // its parent.
    group->SetAlpha(0.5f);
    const std::string ui = Ui();
    EXPECT_THAT(
        ui,
        HasSubstr(
            R"({"name":"OkButton","text":"OK","alpha":0.5,"interactable":true,"sprite":null,"button":true})"));
    EXPECT_THAT(
        ui,
        HasSubstr(
            R"({"name":"Panel","text":null,"alpha":0.5,"interactable":true,"sprite":null,"button":false})"));
    // Hiding the panel takes its children out of the answer, although the button itself is still
    // active.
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

}  // namespace
}  // namespace orrin
