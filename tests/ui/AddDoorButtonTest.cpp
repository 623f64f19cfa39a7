/*
 * Checks how the door button's label and picture follow the kind of corner that comes next. The
 * fixture puts an image, a label and the button on one scene object and wires them together. Each
 * test then reports a corner through OnCornerAdded and reads back the label, the sprite or the
 * logged errors.
 */
#include <gtest/gtest.h>

#include "bridge/TranslationService.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"
#include "ui/AddDoorButton.h"

namespace orrin {
namespace {

class AddDoorButtonTest : public testing::EngineFixture {
protected:
    AddDoorButtonTest() {
        // The members below are initialised before this body runs, so the image, the label and the
        // button already exist here.
        button.DoorButtonImage = &image;
        button.AddDoorLabel = &label;
        button.StartDoorSprite = "door_start";
        button.EndDoorSprite = "door_end";
    }

    platform::SceneObject& object = scene().CreateObject("AddDoorButton");
    platform::Image& image = object.AddComponent<platform::Image>();
    platform::Text& label = object.AddComponent<platform::Text>();
    AddDoorButton& button = object.AddComponent<AddDoorButton>();
};

TEST_F(AddDoorButtonTest, SaysWhetherTheNextCornerStartsOrEndsADoor) {
    auto& translations = scene()
                             .CreateObject("TranslationService")
                             .AddComponent<Veranto::Tools::TranslationService>();
    translations.Init({{"Capture_StartDoor", "Start door"}, {"Capture_StopDoor", "End door"}});
    struct Case {
        bool isEndOfDoor;
        const char* text;
        const char* sprite;
    };
    // The third case repeats the first, which shows that the button switches back as well as
    // forth.
    const Case cases[] = {{true, "End door", "door_end"},
                          {false, "Start door", "door_start"},
                          {true, "End door", "door_end"}};
    for (const Case& c : cases) {
        button.OnCornerAdded(c.isEndOfDoor);
        EXPECT_EQ(label.text(), c.text) << c.isEndOfDoor;
        EXPECT_EQ(image.sprite(), c.sprite) << c.isEndOfDoor;
    }
}

TEST_F(AddDoorButtonTest, UntranslatedTextsShowTheirKeys) {
    // No translation service is created in this test, so the label falls back to the key itself.
    button.OnCornerAdded(false);
    EXPECT_EQ(label.text(), "Capture_StartDoor");
    button.OnCornerAdded(true);
    EXPECT_EQ(label.text(), "Capture_StopDoor");
}

TEST_F(AddDoorButtonTest, MissingLabelChangesNothing) {
    // The image is still wired, yet it must not change either: the call logs one error and does no
    // half of the work.
    button.AddDoorLabel = nullptr;
    button.OnCornerAdded(true);
    EXPECT_EQ(image.sprite(), "");
    EXPECT_EQ(bridge.errors.size(), 1u);
}

}  // namespace
}  // namespace orrin
