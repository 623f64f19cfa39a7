#include "ui/HelpMessage.h"

#include <cmath>
#include <utility>

#include "bridge/AnimationUtils.h"
#include "platform/runtime/Player.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"

namespace orrin {

bool HelpMessage::IsWired() {
    if (Canvas && HelpText) {
        return true;
    }
    player().LogError("HelpMessage on " + name() + " needs its canvas group and its text");
    return false;
}

platform::Task HelpMessage::Show(std::string text, float showDurationInSeconds) {
    return Run(true, std::move(text), showDurationInSeconds);
}

platform::Task HelpMessage::Show(float showDurationInSeconds) {
    return Run(false, std::string(), showDurationInSeconds);
}

platform::Task HelpMessage::Run(bool hasText, std::string text, float showDurationInSeconds) {
    if (!IsWired()) {
        co_return;
    }
    if (!std::isfinite(showDurationInSeconds) || showDurationInSeconds < 0.0f) {
        player().LogError("HelpMessage.Show: the duration must be zero or more seconds");
        co_return;
    }
    // The earlier show's fade-out ends now (its object goes inactive), so the banner starts
    // again from hidden.
    hideTween.Kill(true);
    fadeInTween.Kill();
    if (hasText) {
        HelpText->SetText(std::move(text));
    }
    fadeInTween = AnimationUtils::FadeIn(*Canvas);
    hideTween = AnimationUtils::ScheduleFadeOut(*Canvas, true, showDurationInSeconds);

    isShowing = true;
    co_await platform::Wait(showDurationInSeconds);
    isShowing = false;
}

void HelpMessage::ScheduleShow(float delay, std::string text) {
    scheduledShowTween.Kill();
    scheduledShowTween = platform::Tweens::DelayedCall(
        *this, delay, [self = platform::Ref<HelpMessage>(this), text = std::move(text)] {
            HelpMessage* banner = self.get();
            if (banner == nullptr || !banner->IsWired()) {
                return;
            }
            banner->Canvas->SetAlpha(1.0f);
            banner->StartCoroutine(banner->Show(text, SHOW_DURATION));
        });
}

void HelpMessage::CancelScheduledMessage() {
    scheduledShowTween.Kill();
}

void HelpMessage::Hide() {
    // A message still waiting in scheduledShowTween is not touched here and will appear later
    // unless CancelScheduledMessage is called too.
    isShowing = false;
    fadeInTween.Kill();
    hideTween.Kill();
    if (!Canvas) {
        player().LogError("HelpMessage on " + name() + " has no canvas group to hide");
        return;
    }
    Canvas->SetAlpha(0.0f);
    Canvas->gameObject().SetActive(false);
}

}  // namespace orrin
