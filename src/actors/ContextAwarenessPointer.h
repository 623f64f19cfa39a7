#pragma once

#include <string>
#include <vector>

#include "actors/ContextAwarenessType.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

namespace orrin::platform {
class Image;
class SceneObject;
class TweenAnimation;
}  // namespace orrin::platform

namespace orrin {

// The aiming cross of the doors-and-windows step. Its picture follows what the recogniser says
// is under the aim, and it shows a wait while a detection request runs and a short celebration
// when one found something. The doors-and-windows step hides it while the aim is on a marked
// item, but never during the celebration.
class ContextAwarenessPointer : public platform::Component {
    ORRIN_COMPONENT_TYPE(ContextAwarenessPointer)

public:
    static constexpr float SUCCESS_HIDE_DURATION = 0.1f;   // seconds: the cross gives way
    static constexpr float SUCCESS_SHOW_DURATION = 0.25f;  // seconds: and comes back

    // Set with the scene.
    platform::Ref<platform::Image> Pointer;
    platform::Ref<platform::TweenAnimation> SwitchContextAnimation;
    platform::Ref<platform::SceneObject> LoadingLayout;
    platform::Ref<platform::SceneObject> SuccessLayout;
    std::string RegularAimIcon;
    std::string WindoorsAimIcon;
    // The celebration; the scene ends it by calling OnSuccessAnimationFinished.
    std::vector<platform::Ref<platform::TweenAnimation>> ListSuccessAnimations;

    void SetContextAwarenessType(ContextAwarenessType newContext);
    void HasStartedWindoorsDetection();
    void HasFinishedWindoorsDetection(bool success);
    void OnSuccessAnimationFinished();

    bool CanBeHidden() const { return !isShowingSuccess; }
    bool IsShowingSuccess() const { return isShowingSuccess; }
    ContextAwarenessType CurrentContext() const { return currentContext; }

protected:
    void OnDestroy() override;

private:
    void FadePointer(float alpha, float duration);

    bool isShowingSuccess = false;
    ContextAwarenessType currentContext = ContextAwarenessType::None;
    platform::Tween pointerFade_;
};

}  // namespace orrin
