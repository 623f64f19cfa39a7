#include "bridge/AnimationUtils.h"

#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace orrin {

using platform::CanvasGroup;
using platform::Image;
using platform::Ref;
using platform::Tween;
using platform::Tweens::Fade;

// A new fade of a group replaces the one still running: left to finish, a fade-out that ends
// inactive would switch the group off again right after it was faded back in.
Tween AnimationUtils::FadeIn(CanvasGroup& canvas) {
    platform::Tweens::Kill(canvas);
    canvas.gameObject().SetActive(true);
    canvas.SetAlpha(0.0f);
    return Fade(canvas, 1.0f, ANIMATION_MEDIUM_DURATION);
}

Tween AnimationUtils::FadeIn(Image& image) {
    image.gameObject().SetActive(true);
    image.SetAlpha(0.0f);
    return Fade(image, 1.0f, ANIMATION_MEDIUM_DURATION);
}

Tween AnimationUtils::FadeOut(CanvasGroup& canvas, bool shouldDisable) {
    platform::Tweens::Kill(canvas);
    canvas.SetAlpha(1.0f);
    Tween tween = Fade(canvas, 0.0f, ANIMATION_MEDIUM_DURATION);
    if (shouldDisable) {
        tween.OnComplete([group = Ref<CanvasGroup>(&canvas)] {
            if (CanvasGroup* live = group.get()) {
                live->gameObject().SetActive(false);
                live->SetAlpha(1.0f);
            }
        });
    }
    return tween;
}

// Starts from the image's current alpha and leaves it at 0 after disabling, unlike the canvas
// version. Activating the object alone would therefore show it transparent; FadeIn brings the
// alpha back.
Tween AnimationUtils::FadeOut(Image& image, bool shouldDisable) {
    Tween tween = Fade(image, 0.0f, ANIMATION_MEDIUM_DURATION);
    if (shouldDisable) {
        tween.OnComplete([target = Ref<Image>(&image)] {
            if (Image* live = target.get()) {
                live->gameObject().SetActive(false);
            }
        });
    }
    return tween;
}

// Does not touch the alpha beforehand and, unlike FadeOut, leaves it at 0 when the object is
// disabled.
Tween AnimationUtils::ScheduleFadeOut(CanvasGroup& canvas, bool shouldDisable, float delay) {
    Tween tween = Fade(canvas, 0.0f, ANIMATION_MEDIUM_DURATION).SetDelay(delay).SetAutoKill(false);
    if (shouldDisable) {
        tween.OnComplete([group = Ref<CanvasGroup>(&canvas)] {
            if (CanvasGroup* live = group.get()) {
                live->gameObject().SetActive(false);
            }
        });
    }
    return tween;
}

}  // namespace orrin
