#include <gtest/gtest.h>

#include "bridge/WallItem.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "support/EngineFixture.h"
#include "ui/OpenCatalogButton.h"

namespace orrin {
namespace {

class OpenCatalogButtonTest : public testing::EngineFixture {};

TEST_F(OpenCatalogButtonTest, TheIconShowsTheItemsCategoryADoubleDoorAsADoor) {
    platform::SceneObject& object = scene().CreateObject("OpenCatalogButton");
    auto& icon = object.AddComponent<platform::Image>();
    auto& button = object.AddComponent<OpenCatalogButton>();
    button.CategoryIcon = &icon;
    struct Case {
        const char* type;
        float width;
        const char* sprite;
    };
    const Case cases[] = {
        {"window", 0.8f, "CatalogWindow"}, {"outlet", 0.8f, "CatalogOutlet"},
        {"heater", 0.8f, "CatalogHeater"}, {"door", 0.8f, "CatalogDoor"},
        {"door", 1.4f, "CatalogDoor"},
    };
    for (const Case& c : cases) {
        const WallItem item({0.0f, 0.0f, 0.0f}, {c.width, 0.0f, 0.0f}, c.type, true);
        button.SetWallItem(item);
        EXPECT_EQ(icon.sprite(), c.sprite) << c.type << " " << c.width;
    }
    EXPECT_EQ(WallItem({0.0f, 0.0f, 0.0f}, {1.4f, 0.0f, 0.0f}, "door", true).Type,
              ItemType::DoubleDoor);
}

}  // namespace
}  // namespace orrin
