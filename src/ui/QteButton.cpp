/*
 * Fades a button in and out, fills its ring and plays a set of animations when the countdown is
 * over. Three flags keep these phases apart: Show and Hide return early when their own fade or the
 * filled animation is under way. Tween and animation callbacks hold a Ref to the button and check
 * it, since they may fire after the button is gone. Awake has to find the canvas group before
 * either fade can run.
 */
#include "ui/QteButton.h"

#include <cmath>

#include "bridge/AnimationUtils.h"
#include "platform/runtime/Player.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"

namespace orrin {

void QteButton::Awake() {
    canvas = gameObject().GetComponent<platform::CanvasGroup>();
}

bool QteButton::HasCanvas() {
    if (canvas) {
        return true;
    }
    player().LogError("QteButton on " + name() + " has no canvas group on its object");
    return false;
}

bool QteButton::isShowingFilledAnimation() const {
    // An animation destroyed before its end can no longer close the filled animation.
    return isShowingFilledAnimation_ && static_cast<bool>(lastFilledAnimation);
}

void QteButton::Show() {
    // A button that is fading out is still active, so a Show during a hide is ignored, not queued.
    if (isShowing_ || gameObject().activeSelf() || isShowingFilledAnimation() || !HasCanvas()) {
        return;
    }
    gameObject().SetActive(true);
    isShowing_ = true;
    showTween = AnimationUtils::FadeIn(*canvas).OnComplete([self = platform::Ref<QteButton>(this)] {
        if (QteButton* button = self.get()) {
            button->isShowing_ = false;
        }
    });
}

void QteButton::Hide() {
    if (isHiding_ || !gameObject().activeSelf() || isShowingFilledAnimation() || !HasCanvas()) {
        return;
    }
    // The fade-in is cut off here, so isShowing_ is cleared by hand instead of being left to its
    // completion callback.
    showTween.Kill();
    isShowing_ = false;
    isHiding_ = true;
    canvas->SetAlpha(1.0f);
    hideTween = platform::Tweens::Fade(*canvas, 0.0f, AnimationUtils::ANIMATION_MEDIUM_DURATION)
                    .OnComplete([self = platform::Ref<QteButton>(this)] {
                        QteButton* button = self.get();
                        if (button == nullptr) {
                            return;
                        }
                        button->gameObject().SetActive(false);
                        // Alpha goes back to full only once the object is inactive, so the button
                        // does not flash and is opaque when next activated.
                        if (button->canvas) {
                            button->canvas->SetAlpha(1.0f);
                        }
                        button->isHiding_ = false;
                    });
}

void QteButton::SetProgress(float currentProgress, float total) {
    if (!FillingProgressBar) {
        player().LogError("QteButton on " + name() + " has no progress ring");
        return;
    }
    // With 3 of 10 seconds left this is 0.3 and the ring is filled to 0.7. A zero total gives
    // infinity or NaN, which the next check rejects.
    const float remaining = currentProgress / total;
    if (!std::isfinite(remaining)) {
        player().LogError("QteButton.SetProgress: the progress over the total is not a number");
        return;
    }
    FillingProgressBar->SetProgress(1.0f - remaining);
}

void QteButton::StartFilledAnimation() {
    StopListeningToFilledAnimation();
    platform::TweenAnimation* last = nullptr;
    for (const auto& animation : ListFilledAnimations) {
        if (animation) {
            animation->Restart();
            // The last live entry in list order decides when the run ends, whatever the durations:
            // one that plays longer is rewound at that moment.
            last = animation.get();
        }
    }
    // With no live entry lastFilledAnimation stays null, so isShowingFilledAnimation reads false
    // and nothing is blocked.
    if (last == nullptr) {
        return;
    }
    isShowingFilledAnimation_ = true;
    lastFilledAnimation = last;
    lastFilledListener = last->onComplete.AddListener([self = platform::Ref<QteButton>(this)] {
        if (QteButton* button = self.get()) {
            button->OnFilledAnimationCompleted();
        }
    });
}

void QteButton::OnFilledAnimationCompleted() {
    StopListeningToFilledAnimation();
    isShowingFilledAnimation_ = false;
    for (const auto& animation : ListFilledAnimations) {
        if (animation) {
            animation->Rewind();
        }
    }
}

// Can be called with nothing attached. StartFilledAnimation relies on it to drop the previous
// listener, so a restart does not leave two on one animation.
void QteButton::StopListeningToFilledAnimation() {
    if (platform::TweenAnimation* animation = lastFilledAnimation.get()) {
        animation->onComplete.RemoveListener(lastFilledListener);
    }
    lastFilledAnimation = nullptr;
    lastFilledListener = 0;
}

}  // namespace orrin
