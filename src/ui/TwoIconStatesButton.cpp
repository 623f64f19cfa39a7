/*
 * Keeps a button's picture in step with its on/off flag: drawn once on waking, then after each
 * flip, before the change animation restarts.
 */
#include "ui/TwoIconStatesButton.h"

#include "platform/runtime/Player.h"

namespace orrin {

void TwoIconStatesButton::Awake() {
    ShowStateIcon();
}

void TwoIconStatesButton::Toggle() {
    IsEnabled = !IsEnabled;
    ShowStateIcon();
    if (ChangeAnimation) {
        ChangeAnimation->Restart();
    }
}

void TwoIconStatesButton::ShowStateIcon() {
    if (!Icon) {
        player().LogError("TwoIconStatesButton on " + name() + " has no icon");
        return;
    }
    Icon->SetSprite(IsEnabled ? EnabledSprite : DisabledSprite);
}

}  // namespace orrin
