#include "actors/ContextAwarenessPointer.h"

#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace orrin {

void ContextAwarenessPointer::SetContextAwarenessType(ContextAwarenessType newContext) {
    if (newContext == currentContext) {
        return;
    }
    currentContext = newContext;
    if (platform::Image* pointer = Pointer.get()) {
        pointer->SetSprite(newContext == ContextAwarenessType::Windoors ? WindoorsAimIcon
                                                                        : RegularAimIcon);
    }
    // The celebration has the screen to itself.
    if (platform::TweenAnimation* animation = SwitchContextAnimation.get();
        animation != nullptr && !isShowingSuccess) {
        animation->Restart();
    }
}

void ContextAwarenessPointer::HasStartedWindoorsDetection() {
    if (platform::SceneObject* loading = LoadingLayout.get()) {
        loading->SetActive(true);
    }
}

void ContextAwarenessPointer::HasFinishedWindoorsDetection(bool success) {
    if (platform::SceneObject* loading = LoadingLayout.get()) {
        loading->SetActive(false);
    }
    if (!success) {
        return;
    }
    isShowingSuccess = true;
    FadePointer(0.0f, SUCCESS_HIDE_DURATION);
    if (platform::SceneObject* celebration = SuccessLayout.get()) {
        celebration->SetActive(true);
    }
    for (const auto& animation : ListSuccessAnimations) {
        if (platform::TweenAnimation* live = animation.get()) {
            live->Restart();
        }
    }
}

void ContextAwarenessPointer::OnSuccessAnimationFinished() {
    FadePointer(1.0f, SUCCESS_SHOW_DURATION);
    isShowingSuccess = false;
    if (platform::SceneObject* celebration = SuccessLayout.get()) {
        celebration->SetActive(false);
    }
}

void ContextAwarenessPointer::OnDestroy() {
    pointerFade_.Kill();
}

// One fade at a time: coming back replaces a give-way still running.
void ContextAwarenessPointer::FadePointer(float alpha, float duration) {
    pointerFade_.Kill();
    if (platform::Image* pointer = Pointer.get()) {
        pointerFade_ = platform::Tweens::Fade(*pointer, alpha, duration);
    }
}

}  // namespace orrin
