/*
 * Checks how canvas groups combine along the parent chain, both for alpha and for whether input is
 * allowed. The fixture builds one four-level tree with groups on two of its levels, and the static
 * queries are asked about objects with and without a group of their own. The parameterised part
 * reads the results once, makes a single change somewhere in the tree and reads again, so a result
 * kept from the first read must not survive the change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <ostream>
#include <string>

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
    // The label has no group and takes 0.8 * 0.5 = 0.4 from the two above it. The panel lies above
    // the dialog, so only the root's 0.5 counts.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(label), 0.4f);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(panel), 0.5f);

    // Ignoring parents cuts the chain above this group but keeps its own alpha, which leaves 0.8.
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
    // The dialog's flag helps only the dialog and what lies below it. The panel is above, so the
    // root's block still applies.
    EXPECT_FALSE(CanvasGroup::IsInteractable(panel));
}

TEST_F(CanvasGroupTest, AlphaAndFillAreClampedAndIgnoreNaN) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Image& image = label.AddComponent<Image>();
    const struct {
        float set, expected;
    } cases[] = {{1.5f, 1.0f}, {-0.5f, 0.0f}, {0.25f, 0.25f}, {nan, 0.25f}};
    // The order of the cases matters: NaN has to come after 0.25, because it is expected to leave
    // the value of the previous case in place.
    for (const auto& c : cases) {
        rootGroup.SetAlpha(c.set);
        image.SetFillAmount(c.set);
        EXPECT_EQ(rootGroup.alpha(), c.expected) << c.set;
        EXPECT_EQ(image.fillAmount(), c.expected) << c.set;
    }
}

// The parts of the fixture's tree that a change reaches.
struct Tree {
    // The changes in the table are captureless functions outside the fixture, whose members are
    // protected, so the test hands them these references.
    SceneObject& root;
    SceneObject& panel;
    SceneObject& dialog;
    SceneObject& label;
    CanvasGroup& rootGroup;
    CanvasGroup& dialogGroup;
};

struct ChangeCase {
    const char* change;
    void (*make)(Tree&);
    float alpha;  // the label's, after the change
    bool interactable;
};

// GoogleTest finds this by argument-dependent lookup and prints the description in place of the
// raw bytes of the struct.
void PrintTo(const ChangeCase& c, std::ostream* out) {
    *out << c.change;
}

class CanvasGroupChangeTest : public CanvasGroupTest,
                              public ::testing::WithParamInterface<ChangeCase> {};

// The label's values are read (and kept) first; the read after the change must see it.
TEST_P(CanvasGroupChangeTest, TheReadAfterAChangeSeesIt) {
    Tree tree{root, panel, dialog, label, rootGroup, dialogGroup};
    // These reads are more than a check of the starting state: they give the groups a chance to
    // keep a result that the change then has to invalidate. No frame runs between the change and
    // the second read.
    ASSERT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(label), 0.4f);
    ASSERT_TRUE(CanvasGroup::IsInteractable(label));

    GetParam().make(tree);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(label), GetParam().alpha);
    EXPECT_EQ(CanvasGroup::IsInteractable(label), GetParam().interactable);
}

// The expected alphas follow from the groups left above the label. Root alpha 0.25 gives 0.25 *
// 0.8 = 0.2, and losing or leaving the dialog's group gives the root's 0.5. Detaching the panel
// drops the root and gives 0.8, and a new group of its own that ignores parents gives its default
// of 1.
INSTANTIATE_TEST_SUITE_P(
    Changes, CanvasGroupChangeTest,
    ::testing::Values(
        ChangeCase{"alpha", [](Tree& t) { t.rootGroup.SetAlpha(0.25f); }, 0.2f, true},
        ChangeCase{"interactable", [](Tree& t) { t.dialogGroup.SetInteractable(false); }, 0.4f,
                   false},
        ChangeCase{"ignores parents", [](Tree& t) { t.dialogGroup.SetIgnoreParentGroups(true); },
                   0.8f, true},
        ChangeCase{"group disabled", [](Tree& t) { t.rootGroup.SetEnabled(false); }, 0.8f, true},
        ChangeCase{"group destroyed", [](Tree& t) { SceneObject::Destroy(t.dialogGroup); }, 0.5f,
                   true},
        ChangeCase{"own group ignoring parents",
                   [](Tree& t) { t.label.AddComponent<CanvasGroup>().SetIgnoreParentGroups(true); },
                   1.0f, true},
        ChangeCase{"moved out from under a group",
                   [](Tree& t) { t.label.transform().SetParent(&t.panel.transform()); }, 0.5f,
                   true},
        ChangeCase{"an ancestor moved", [](Tree& t) { t.panel.transform().SetParent(nullptr); },
                   0.8f, true}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names and needs them
        // unique, so a new description may contain spaces but no other punctuation.
        std::string name = info.param.change;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

}  // namespace
}  // namespace orrin::platform
