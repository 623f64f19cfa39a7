#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Image.h"

namespace orrin {

// A toggle button that shows one picture while enabled and another while disabled.
class TwoIconStatesButton : public platform::Component {
public:
    // Set in the scene.
    platform::Ref<platform::Image> Icon;
    platform::Ref<platform::TweenAnimation> ChangeAnimation;
    std::string EnabledSprite;
    std::string DisabledSprite;
    bool IsEnabled = true;

    // Bound to the button: flips the state, shows its picture and replays the change animation.
    void Toggle();

protected:
    void Awake() override;

private:
    void ShowStateIcon();
};

}  // namespace orrin
