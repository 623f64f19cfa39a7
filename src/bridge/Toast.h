#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvent.h"

namespace orrin {

// One notice made from the toast template: it fades in, stays TOAST_DURATION, fades out and
// then goes away for good.
class Toast : public platform::Component {
    ORRIN_COMPONENT_TYPE(Toast)

public:
    static constexpr float TOAST_DURATION = 2.5f;

    // Set with the template; without a group the one on the toast's own object is used.
    platform::Ref<platform::CanvasGroup> Canvas;
    platform::Ref<platform::Text> Label;

    // Raised once, with this toast, when it has faded out; the toast is then deactivated and
    // destroyed.
    platform::UiEvent<Toast&> ToastHiddenEvent;

    // Shows `text`. False, with one error line and nothing shown, when the toast has no group
    // or no label.
    bool SetText(const std::string& text);

protected:
    void Awake() override;

private:
    void OnFadedOut();

    platform::Tween fadeInTween;
    platform::Tween fadeOutTween;
};

}  // namespace orrin
