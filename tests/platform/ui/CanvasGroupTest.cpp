#include <gtest/gtest.h>

#include <limits>

#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "support/EngineFixture.h"

namespace orrin::platform {
namespace {

// root (group 0.5) → panel (no group) → dialog (group 0.8) → label
class CanvasGroupTest : public testing::EngineFixture {
protected:
    CanvasGroupTest() {
        rootGroup.SetAlpha(0.5f);
        dialogGroup.SetAlpha(0.8f);
    }
    SceneObject& root = scene().CreateObject("root");
    SceneObject& panel = scene().CreateObject("panel", &root.transform());
    SceneObject& dialog = scene().CreateObject("dialog", &panel.transform());
    SceneObject& label = scene().CreateObject("label", &dialog.transform());
    CanvasGroup& rootGroup = root.AddComponent<CanvasGroup>();
    CanvasGroup& dialogGroup = dialog.AddComponent<CanvasGroup>();
};

TEST_F(CanvasGroupTest, EffectiveAlphaIsTheProductUpTheChain) {
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(label), 0.4f);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(panel), 0.5f);

    dialogGroup.SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(label), 0.8f);
    dialogGroup.SetIgnoreParentGroups(false);

    rootGroup.SetEnabled(false);  // a disabled group has no effect
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(label), 0.8f);
}

TEST_F(CanvasGroupTest, InteractableOnlyWhileEveryGroupUpTheChainIs) {
    EXPECT_TRUE(CanvasGroup::IsInteractable(label));
    rootGroup.SetInteractable(false);
    EXPECT_FALSE(CanvasGroup::IsInteractable(label));
    dialogGroup.SetIgnoreParentGroups(true);
    EXPECT_TRUE(CanvasGroup::IsInteractable(label));
    EXPECT_FALSE(CanvasGroup::IsInteractable(panel));
}

TEST_F(CanvasGroupTest, AlphaAndFillAreClampedAndIgnoreNaN) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Image& image = label.AddComponent<Image>();
    const struct {
        float set, expected;
    } cases[] = {{1.5f, 1.0f}, {-0.5f, 0.0f}, {0.25f, 0.25f}, {nan, 0.25f}};
    for (const auto& c : cases) {
        rootGroup.SetAlpha(c.set);
        image.SetFillAmount(c.set);
        EXPECT_EQ(rootGroup.alpha(), c.expected) << c.set;
        EXPECT_EQ(image.fillAmount(), c.expected) << c.set;
    }
}

}  // namespace
}  // namespace orrin::platform
