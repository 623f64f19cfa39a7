#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiEvent.h"
#include "ui/CircularProgressBar.h"

namespace orrin {

// A round button whose ring fills up as a countdown runs out, and that plays its filled
// animation when the countdown ends. The filled animation blocks showing and hiding until it
// has played.
class QteButton : public platform::Component {
public:
    // Set in the scene.
    platform::Ref<CircularProgressBar> FillingProgressBar;
    std::vector<platform::Ref<platform::TweenAnimation>> ListFilledAnimations;

    // Activates the button and fades it in; ignored while it is active, showing, or playing
    // its filled animation.
    void Show();
    // Fades the button out and deactivates it; ignored while it is hiding, inactive, or
    // playing its filled animation.
    void Hide();
    // Ring fill = 1 - currentProgress / total: with the remaining time as currentProgress, the
    // ring fills as the time runs out.
    void SetProgress(float currentProgress, float total);
    // Plays every filled animation from its beginning; once the last has completed, all of
    // them are rewound to their start.
    void StartFilledAnimation();

    bool isShowing() const { return isShowing_; }
    bool isHiding() const { return isHiding_; }
    bool isShowingFilledAnimation() const;

protected:
    void Awake() override;

private:
    bool HasCanvas();
    void OnFilledAnimationCompleted();
    void StopListeningToFilledAnimation();

    platform::Ref<platform::CanvasGroup> canvas;
    bool isShowing_ = false;
    bool isHiding_ = false;
    bool isShowingFilledAnimation_ = false;
    platform::Tween showTween;
    platform::Tween hideTween;
    // The animation whose end closes the filled animation, and our listener on it.
    platform::Ref<platform::TweenAnimation> lastFilledAnimation;
    platform::UiEvent<>::ListenerId lastFilledListener = 0;
};

}  // namespace orrin
