#include <gtest/gtest.h>

#include "actors/ContextAwarenessPointer.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Image.h"
#include "support/EngineFixture.h"

namespace orrin {
namespace {

using platform::SceneObject;
using platform::TweenAnimation;

constexpr float kPointerCelebrationSeconds = 0.5f;

// A cross as the doors-and-windows step has it: a picture, a pop on each change of context, a
// wait and a celebration whose end brings the cross back.
class ContextAwarenessPointerTest : public testing::EngineFixture {
protected:
    ContextAwarenessPointerTest()
        : cross(scene().CreateObject("Cross")),
          image(cross.AddComponent<platform::Image>()),
          pointer(cross.AddComponent<ContextAwarenessPointer>()),
          loading(scene().CreateObject("Loading", &cross.transform())),
          success(scene().CreateObject("Success", &cross.transform())) {
        pointer.Pointer = &image;
        pointer.RegularAimIcon = "Regular";
        pointer.WindoorsAimIcon = "Windoors";
        switchAnimation = &Pop(cross, 0.2f);
        pointer.SwitchContextAnimation = switchAnimation;
        loading.SetActive(false);
        pointer.LoadingLayout = &loading;
        TweenAnimation& celebration = Pop(success, kPointerCelebrationSeconds);
        celebration.onComplete.AddListener([this] { pointer.OnSuccessAnimationFinished(); });
        pointer.ListSuccessAnimations.emplace_back(&celebration);
        success.SetActive(false);
        pointer.SuccessLayout = &success;
        Frame();
    }

    static TweenAnimation& Pop(SceneObject& object, float duration) {
        auto& animation = object.AddComponent<TweenAnimation>();
        TweenAnimation::Settings settings;
        settings.kind = TweenAnimation::Kind::Scale;
        settings.from = platform::TweenValue::Of(platform::Vec3{0.0f, 0.0f, 0.0f});
        settings.to = platform::TweenValue::Of(platform::Vec3{1.0f, 1.0f, 1.0f});
        settings.duration = duration;
        settings.autoPlay = false;
        animation.Configure(settings);
        return animation;
    }

    SceneObject& cross;
    platform::Image& image;
    ContextAwarenessPointer& pointer;
    SceneObject& loading;
    SceneObject& success;
    TweenAnimation* switchAnimation = nullptr;
};

TEST_F(ContextAwarenessPointerTest, ThePictureFollowsTheContextAndPopsOnlyOnAChange) {
    struct Step {
        ContextAwarenessType context;
        const char* sprite;
        bool pops;
    };
    const Step steps[] = {
        {ContextAwarenessType::None, "", false},  // the context it starts with: nothing to do
        {ContextAwarenessType::Windoors, "Windoors", true},
        {ContextAwarenessType::Windoors, "Windoors", false},
        {ContextAwarenessType::Outlet, "Regular", true},
        {ContextAwarenessType::Heater, "Regular", true},
        {ContextAwarenessType::None, "Regular", true},
    };
    for (const Step& step : steps) {
        switchAnimation->Rewind();
        pointer.SetContextAwarenessType(step.context);
        EXPECT_EQ(image.sprite(), step.sprite) << static_cast<int>(step.context);
        EXPECT_EQ(switchAnimation->IsPlaying(), step.pops) << static_cast<int>(step.context);
        EXPECT_EQ(pointer.CurrentContext(), step.context);
    }
}

TEST_F(ContextAwarenessPointerTest, AFailedRequestEndsTheWaitWithoutACelebration) {
    pointer.HasStartedWindoorsDetection();
    EXPECT_TRUE(loading.activeSelf());

    pointer.HasFinishedWindoorsDetection(false);

    EXPECT_FALSE(loading.activeSelf());
    EXPECT_FALSE(success.activeSelf());
    EXPECT_TRUE(pointer.CanBeHidden());
    EXPECT_FLOAT_EQ(image.color().a, 1.0f);
}

TEST_F(ContextAwarenessPointerTest, AFindCelebratesThenTheCrossComesBack) {
    pointer.HasStartedWindoorsDetection();
    pointer.HasFinishedWindoorsDetection(true);

    EXPECT_FALSE(loading.activeSelf());
    EXPECT_TRUE(success.activeSelf());
    EXPECT_FALSE(pointer.CanBeHidden());
    Frames(12);  // 0.2 s: the cross has given way, the celebration still runs
    EXPECT_FLOAT_EQ(image.color().a, 0.0f);
    EXPECT_FALSE(pointer.CanBeHidden());

    // A new context meanwhile changes the picture but does not pop over the celebration.
    switchAnimation->Rewind();
    pointer.SetContextAwarenessType(ContextAwarenessType::Windoors);
    EXPECT_EQ(image.sprite(), "Windoors");
    EXPECT_FALSE(switchAnimation->IsPlaying());

    Frames(40);  // past the celebration's end (0.5 s) and the cross's return (0.25 s)
    EXPECT_FALSE(success.activeSelf());
    EXPECT_TRUE(pointer.CanBeHidden());
    EXPECT_FLOAT_EQ(image.color().a, 1.0f);
}

}  // namespace
}  // namespace orrin
