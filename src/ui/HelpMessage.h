#pragma once

#include <string>

#include "platform/runtime/Task.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace orrin {

// A banner with one line of help: it fades in, stays for a while and fades out, and can be
// scheduled for later.
class HelpMessage : public platform::Component {
public:
    static constexpr float SHOW_DURATION = 3.0f;

    // Set in the scene.
    platform::Ref<platform::CanvasGroup> Canvas;
    platform::Ref<platform::Text> HelpText;

    // True from a Show until that Show's own wait is over, also when a later Show has
    // restarted the banner meanwhile.
    bool IsShowing() const { return isShowing; }

    // Shows `text` for `showDurationInSeconds`, cutting short the fade-out of an earlier show.
    // Start it with StartCoroutine or await it; it may run under any component, and it ends with
    // the banner when the banner is destroyed first.
    platform::Task Show(std::string text, float showDurationInSeconds);
    // The same with the text the banner already has.
    platform::Task Show(float showDurationInSeconds);
    // Show(text, SHOW_DURATION) after `delay` seconds; replaces a show already scheduled.
    void ScheduleShow(float delay, std::string text);
    // Drops the scheduled show without running it.
    void CancelScheduledMessage();
    // Hidden and inactive at once.
    void Hide();

private:
    bool IsWired();
    platform::Task Run(bool hasText, std::string text, float showDurationInSeconds);

    bool isShowing = false;
    platform::Tween fadeInTween;
    platform::Tween hideTween;
    platform::Tween scheduledShowTween;
};

}  // namespace orrin
