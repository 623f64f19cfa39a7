/*
 * Checks rectangle layout on a fixed 1000 × 2000 screen: where a rectangle lands for given
 * anchors, pivot, position and size, and how it follows its parent. The expected pixels rest on
 * two sums: the size is the anchor span plus sizeDelta, and the pivot lies at its own share of the
 * anchor span plus anchoredPosition. The later tests go the other way, setting corner offsets or a
 * screen position and reading back what changed. The fixture fixes the screen size first, since
 * root rectangles are measured against it.
 */
#include <gtest/gtest.h>

#include "platform/input/Screen.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace orrin::platform {
namespace {

// On a 1000 × 2000 screen.
class RectTransformTest : public testing::EngineFixture {
protected:
    RectTransformTest() { Screen::SetSize(1000, 2000); }

    RectTransform& Make(const char* name, Transform* parent = nullptr) {
        return scene().CreateObject(name, parent).AddComponent<RectTransform>();
    }
};

struct LayoutCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    UiRect world;  // expected rectangle on the screen
    Vec2 pivotOnScreen;
};

// In the margin case the anchors span 1000 × 2000, so a sizeDelta of -80 leaves 920 × 1920, and
// the centred pivot at (500, 1000) puts the lower left corner at (40, 40).
const LayoutCase kRootCases[] = {
    {"centred",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {100, 50},
     {450, 975, 100, 50},
     {500, 1000}},
    {"bottom-left corner, pivot at its corner",
     {0, 0},
     {0, 0},
     {0, 0},
     {10, 20},
     {100, 50},
     {10, 20, 100, 50},
     {10, 20}},
    {"top-right corner, pivot at its corner",
     {1, 1},
     {1, 1},
     {1, 1},
     {-10, -20},
     {100, 50},
     {890, 1930, 100, 50},
     {990, 1980}},
    {"stretched over the screen with a 40 px margin",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-80, -80},
     {40, 40, 920, 1920},
     {500, 1000}},
    {"bottom bar, full width, 300 tall",
     {0, 0},
     {1, 0},
     {0.5f, 0},
     {0, 0},
     {0, 300},
     {0, 0, 1000, 300},
     {500, 0}},
};

TEST_F(RectTransformTest, RootRectanglesAreLaidOutAgainstTheScreen) {
    for (const LayoutCase& c : kRootCases) {
        RectTransform& rect = Make(c.what);
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetAnchoredPosition(c.anchoredPosition);
        rect.SetSizeDelta(c.sizeDelta);
        const UiRect world = rect.WorldRectInPixels();
        EXPECT_EQ(world.position(), c.world.position()) << c.what;
        EXPECT_EQ(world.size(), c.world.size()) << c.what;
        EXPECT_EQ(rect.WorldPositionInPixels(), c.pivotOnScreen) << c.what;
        EXPECT_EQ(rect.rect().size(), c.world.size()) << c.what;
        // rect() is measured from the pivot, so its lower left corner is minus the pivot's share
        // of the size: (-50, -25) for the centred 100 × 50 case.
        const Vec2 pivotOffset = {c.pivot.x * c.world.width, c.pivot.y * c.world.height};
        EXPECT_EQ(rect.rect().position(), -pivotOffset) << c.what;
    }
}

TEST_F(RectTransformTest, ChildrenAreLaidOutInTheirNearestRectangleAncestor) {
    RectTransform& sheet = Make("sheet");  // the bottom 600 px, 50 px in from both sides
    sheet.SetAnchors({0, 0}, {1, 0});
    sheet.SetPivot({0.5f, 0});
    sheet.SetSizeDelta({-100, 600});
    // A plain object in between takes no part in the layout.
    SceneObject& group = scene().CreateObject("group", &sheet.transform());
    // The sheet covers x 50 to 950 and y 0 to 600, so the button is anchored at (950, 600). 8 px
    // in puts its pivot at (942, 592), and 64 px less its lower left corner at (878, 528).
    RectTransform& button = Make("close", &group.transform());
    button.SetAnchors({1, 1}, {1, 1});
    button.SetPivot({1, 1});
    button.SetAnchoredPosition({-8, -8});
    button.SetSizeDelta({64, 64});

    EXPECT_EQ(button.parentRect(), &sheet);
    EXPECT_EQ(button.WorldPositionInPixels(), (Vec2{942, 592}));
    EXPECT_EQ(button.WorldRectInPixels().position(), (Vec2{878, 528}));

    // The child follows when its parent moves or grows.
    sheet.SetAnchoredPosition({0, -256});
    sheet.SetSizeDelta({-100, 700});
    // The sheet's top is now at -256 + 700 = 444, and 8 px below that is 436; x stays because the
    // width did not change.
    EXPECT_EQ(button.WorldPositionInPixels(), (Vec2{942, 436}));
}

TEST_F(RectTransformTest, OffsetsAgreeWithPositionAndSize) {
    RectTransform& rect = Make("panel");
    rect.SetAnchors({0.25f, 0.25f}, {0.75f, 0.75f});
    rect.SetPivot({0, 1});
    rect.SetAnchoredPosition({10, 20});
    rect.SetSizeDelta({40, 60});
    // offsetMin is the position less pivot × sizeDelta, (10, 20 - 60); offsetMax adds the
    // remaining share, (10 + 40, 20 + 0).
    EXPECT_EQ(rect.offsetMin(), (Vec2{10, -40}));
    EXPECT_EQ(rect.offsetMax(), (Vec2{50, 20}));

    // Moving one corner keeps the other where it was on the screen.
    const Vec2 upperRight = rect.WorldRectInPixels().max();
    rect.SetOffsetMin({-30, -70});
    EXPECT_EQ(rect.WorldRectInPixels().max(), upperRight);
    EXPECT_EQ(rect.offsetMin(), (Vec2{-30, -70}));
    // Offsets count from the corners of the anchor span, which lie at (250, 500) and (750, 1500)
    // on this screen.
    EXPECT_EQ(rect.WorldRectInPixels().min(), (Vec2{250 - 30, 500 - 70}));

    const Vec2 lowerLeft = rect.WorldRectInPixels().min();
    rect.SetOffsetMax({0, 0});
    EXPECT_EQ(rect.WorldRectInPixels().min(), lowerLeft);
    EXPECT_EQ(rect.WorldRectInPixels().max(), (Vec2{750, 1500}));
}

TEST_F(RectTransformTest, SettingTheScreenPositionMovesThroughTheAnchoredPosition) {
    RectTransform& parent = Make("parent");
    parent.SetAnchoredPosition({100, -300});
    RectTransform& child = Make("child", &parent.transform());
    child.SetPivot({0, 0});
    child.SetWorldPositionInPixels({20, 30});
    EXPECT_EQ(child.WorldPositionInPixels(), (Vec2{20, 30}));
    // The parent's centre is at (500 + 100, 1000 - 300) = (600, 700). The child hangs from that
    // point, so its anchored position is the screen position less it.
    EXPECT_EQ(child.anchoredPosition(), (Vec2{20 - 600, 30 - 700}));
}

}  // namespace
}  // namespace orrin::platform
