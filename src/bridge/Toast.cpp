#include "bridge/Toast.h"

#include "bridge/AnimationUtils.h"
#include "platform/runtime/Player.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"

namespace orrin {

void Toast::Awake() {
    if (!Canvas) {
        Canvas = gameObject().GetComponent<platform::CanvasGroup>();
    }
}

bool Toast::SetText(const std::string& text) {
    if (!Canvas || !Label) {
        player().LogError("Toast on " + name() + " needs its canvas group and its label");
        return false;
    }
    // Tweens of an earlier call must stop first, or the old fade-out would still pull down the
    // same alpha and end the new text early.
    fadeInTween.Kill();
    fadeOutTween.Kill();
    constexpr float kFade = AnimationUtils::ANIMATION_MEDIUM_DURATION;
    Canvas->SetAlpha(0.0f);
    Label->SetText(text);
    fadeInTween = platform::Tweens::Fade(*Canvas, 1.0f, kFade);
    // The notice stays fully shown for TOAST_DURATION once its fade-in is over.
    fadeOutTween = platform::Tweens::Fade(*Canvas, 0.0f, kFade)
                       .SetDelay(kFade + TOAST_DURATION)
                       .OnComplete([self = platform::Ref<Toast>(this)] {
                           if (Toast* toast = self.get()) {
                               toast->OnFadedOut();
                           }
                       });
    return true;
}

void Toast::OnFadedOut() {
    ToastHiddenEvent.Invoke(*this);
    if (IsDestroyed()) {
        return;  // a listener destroyed it already (its memory lasts until the frame ends)
    }
    platform::SceneObject& object = gameObject();
    object.SetActive(false);
    object.Destroy();
}

}  // namespace orrin
