/*
 * Checks the ready-made tweens for UI and transform properties, mostly by starting several on one
 * object and stepping frames. Running them side by side shows that each writes only its own part
 * of a shared value, such as the alpha of a colour or one axis of a position. Halfway checks set a
 * linear ease so that the expected number is the plain midpoint, while checks at the end hold for
 * the default ease too.
 */
#include <gtest/gtest.h>

#include "platform/input/Screen.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace orrin::platform {
namespace {

class TweenFactoriesTest : public testing::EngineFixture {
protected:
    SceneObject& object = scene().CreateObject("element");
};

TEST_F(TweenFactoriesTest, FadesChangeOnlyTheAlpha) {
    CanvasGroup& group = object.AddComponent<CanvasGroup>();
    Image& image = object.AddComponent<Image>();
    image.SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    Text& text = object.AddComponent<Text>();
    text.SetColor({0.1f, 0.2f, 0.3f, 0.0f});
    // The colour is left at its default of opaque white, so fading to 0.5 is at 0.75 halfway.
    RawImage& raw = object.AddComponent<RawImage>();

    // The loop variable is a copy of each handle, and setting the ease through the copy still
    // changes the running tween.
    for (Tween tween : {Tweens::Fade(group, 0.0f, 1.0f), Tweens::Fade(image, 0.0f, 1.0f),
                        Tweens::Fade(text, 1.0f, 1.0f), Tweens::Fade(raw, 0.5f, 1.0f)}) {
        tween.SetEase(Ease::Linear);
    }
    Frame(0.5f);
    EXPECT_NEAR(group.alpha(), 0.5f, 1e-6f);
    EXPECT_EQ(image.color(), (Color{0.2f, 0.4f, 0.6f, 0.5f}));
    EXPECT_EQ(text.color(), (Color{0.1f, 0.2f, 0.3f, 0.5f}));
    EXPECT_EQ(raw.color(), (Color{1.0f, 1.0f, 1.0f, 0.75f}));
}

TEST_F(TweenFactoriesTest, ColoursFillAndPositionsReachTheirEnds) {
    Image& image = object.AddComponent<Image>();
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetAnchoredPosition({10.0f, 20.0f});
    Tweens::ColorTo(image, Color::red(), 0.5f);
    Tweens::FillAmount(image, 0.25f, 0.5f);
    // The X and Y tweens run on the same rect in the same frames. If either wrote back a whole
    // position remembered from its start, the other axis would fall back to 10 or 20.
    Tweens::AnchorPosX(rect, 100.0f, 0.5f);
    Tweens::AnchorPosY(rect, 200.0f, 0.5f);
    Frame(0.5f);
    EXPECT_EQ(image.color(), Color::red());
    EXPECT_EQ(image.fillAmount(), 0.25f);
    EXPECT_EQ(rect.anchoredPosition(), (Vec2{100.0f, 200.0f}));

    Tweens::AnchorPos(rect, {-5.0f, -6.0f}, 0.5f);
    Frame(0.5f);
    EXPECT_EQ(rect.anchoredPosition(), (Vec2{-5.0f, -6.0f}));
}

TEST_F(TweenFactoriesTest, PixelPositionMovesThePivotOnTheScreen) {
    Screen::SetSize(1000, 2000);
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});  // hangs from the top edge
    Tweens::PixelPositionY(rect, -256.0f, 0.35f).SetEase(Ease::OutCirc);
    Frame(0.35f);
    EXPECT_EQ(rect.WorldPositionInPixels(), (Vec2{500.0f, -256.0f}));
    // The anchor sits at (0.5 * 1000, 1.0 * 2000) = (500, 2000) pixels, so a pivot at y = -256 on
    // the screen needs an anchored y of -256 - 2000 = -2256.
    EXPECT_EQ(rect.anchoredPosition(), (Vec2{0.0f, -2256.0f}));
}

TEST_F(TweenFactoriesTest, TransformTweensMoveAndScale) {
    SceneObject& parent = scene().CreateObject("parent");
    parent.transform().SetPosition({0.0f, 1.0f, 0.0f});
    // With false the child keeps its local position of zero, so it starts at world (0, 1, 0), and
    // halfway to (2, 3, 4) is (1, 2, 2).
    object.transform().SetParent(&parent.transform(), false);
    Tweens::Move(object.transform(), {2.0f, 3.0f, 4.0f}, 1.0f).SetEase(Ease::Linear);
    Tweens::Scale(object.transform(), 3.0f, 1.0f).SetEase(Ease::Linear);
    Frame(0.5f);
    EXPECT_EQ(object.transform().position(), (Vec3{1.0f, 2.0f, 2.0f}));
    EXPECT_EQ(object.transform().localScale(), (Vec3{2.0f, 2.0f, 2.0f}));
    Frame(0.5f);
    // Move aims at a world position, so the parent's y of 1 is taken off: world (2, 3, 4) is local
    // (2, 2, 4). LocalMove below goes the other way, and local zero ends at world (0, 1, 0).
    EXPECT_EQ(object.transform().localPosition(), (Vec3{2.0f, 2.0f, 4.0f}));

    Tweens::LocalMove(object.transform(), Vec3::zero(), 1.0f);
    Frame(1.0f);
    EXPECT_EQ(object.transform().position(), (Vec3{0.0f, 1.0f, 0.0f}));

    // Transform tweens belong to the object: destroying it ends them.
    Tween pending = Tweens::Scale(object.transform(), 0.0f, 1.0f);
    object.Destroy();
    Frame(0.5f);
    EXPECT_FALSE(pending.IsActive());
}

}  // namespace
}  // namespace orrin::platform
