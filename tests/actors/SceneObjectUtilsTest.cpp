/*
 * Covers showing, hiding and destroying scene objects. The fade tests call the helper, look at the
 * object before any frame has run, then advance 30 frames and look at the end state; that split
 * separates an immediate change from an animated one. The tag test checks which objects are gone
 * once the call returns.
 */
#include "actors/SceneObjectUtils.h"

#include <gtest/gtest.h>

#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "support/EngineFixture.h"

namespace orrin {
namespace {

using platform::Ref;
using platform::SceneObject;

enum class Fader { None, CanvasGroup, Image, Both };

struct FadeCase {
    const char* name;
    Fader fader;
    // True only where there is nothing to fade; otherwise the panel has to stay active until its
    // fade has finished.
    bool deactivatesAtOnce;
};

// The fixture already brings in the test base class, so the parameter comes through
// WithParamInterface; TestWithParam would add that base a second time.
class FadeOutTest : public testing::EngineFixture, public ::testing::WithParamInterface<FadeCase> {
protected:
    SceneObject& Panel(Fader fader) {
        SceneObject& panel = scene().CreateObject("panel");
        if (fader == Fader::CanvasGroup || fader == Fader::Both) {
            panel.AddComponent<platform::CanvasGroup>();
        }
        if (fader == Fader::Image || fader == Fader::Both) {
            panel.AddComponent<platform::Image>();
        }
        return panel;
    }
};

TEST_P(FadeOutTest, FadesWhatItCanOrHidesAtOnce) {
    const FadeCase& c = GetParam();
    SceneObject& panel = Panel(c.fader);

    SceneObjectUtils::FadeOutIfCanvas(panel);

    EXPECT_EQ(panel.activeSelf(), !c.deactivatesAtOnce);
    Frames(30);  // half a second: past the fade
    EXPECT_FALSE(panel.activeSelf());
    // With both components present the group takes precedence, and the image must keep its full
    // alpha.
    if (c.fader == Fader::Both) {
        EXPECT_FLOAT_EQ(panel.GetComponent<platform::Image>()->color().a, 1.0f)
            << "the group fades, not the image";
    }
}

INSTANTIATE_TEST_SUITE_P(Faders, FadeOutTest,
                         ::testing::Values(FadeCase{"Neither", Fader::None, true},
                                           FadeCase{"CanvasGroup", Fader::CanvasGroup, false},
                                           FadeCase{"Image", Fader::Image, false},
                                           FadeCase{"GroupBeforeImage", Fader::Both, false}),
                         [](const ::testing::TestParamInfo<FadeCase>& info) {
                             return info.param.name;
                         });

class SceneObjectUtilsTest : public testing::EngineFixture {};

TEST_F(SceneObjectUtilsTest, FadeInActivatesAndFadesTheGroupIn) {
    SceneObject& panel = scene().CreateObject("panel");
    auto& group = panel.AddComponent<platform::CanvasGroup>();
    panel.SetActive(false);

    SceneObjectUtils::FadeInIfCanvas(panel);

    EXPECT_TRUE(panel.activeSelf());
    // Alpha is already 0 when the call returns, so the activated panel doesn't appear at full
    // strength ahead of the fade.
    EXPECT_FLOAT_EQ(group.alpha(), 0.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
}

// Without a group there is no alpha to animate, but the object must still be activated.
TEST_F(SceneObjectUtilsTest, FadeInOfAPlainObjectOnlyActivatesIt) {
    SceneObject& plain = scene().CreateObject("plain");
    plain.SetActive(false);
    SceneObjectUtils::FadeInIfCanvas(plain);
    EXPECT_TRUE(plain.activeSelf());
}

TEST_F(SceneObjectUtilsTest, DestroysEveryTaggedObjectHiddenOrNot) {
    SceneObject& visible = scene().CreateObject("visible");
    visible.SetTag("ArWallPlane");
    SceneObject& hidden = scene().CreateObject("hidden");
    hidden.SetTag("ArWallPlane");
    hidden.SetActive(false);
    // Tagged itself and placed under a tagged parent: destroying the parent takes it along, so it
    // may be gone before its own turn. That must not raise an error.
    SceneObject& taggedChild = scene().CreateObject("child", &visible.transform());
    taggedChild.SetTag("ArWallPlane");
    SceneObject& other = scene().CreateObject("other");
    other.SetTag("Corner");
    Ref<SceneObject> refs[] = {&visible, &hidden, &taggedChild};

    SceneObjectUtils::DestroyObjectsWithTag("ArWallPlane");

    for (const Ref<SceneObject>& ref : refs) {
        EXPECT_EQ(ref, nullptr);
    }
    EXPECT_FALSE(other.IsDestroyed());
    EXPECT_TRUE(bridge.errors.empty());
}

}  // namespace
}  // namespace orrin
