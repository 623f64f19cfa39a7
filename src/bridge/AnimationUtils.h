#pragma once

#include "platform/tween/Tween.h"

namespace orrin::platform {
class CanvasGroup;
class Image;
}  // namespace orrin::platform

namespace orrin {

// The interface's standard fades. Every fade takes ANIMATION_MEDIUM_DURATION.
class AnimationUtils {
public:
    static constexpr float ANIMATION_MEDIUM_DURATION = 0.25f;
    static constexpr float ANIMATION_LONG_DURATION = 0.35f;

    // Activates the object, then alpha 0 → 1. A group's fades replace any fade of it still
    // running (the scheduled ones too).
    static platform::Tween FadeIn(platform::CanvasGroup& canvas);
    static platform::Tween FadeIn(platform::Image& image);
    // Alpha 1 → 0; with shouldDisable the object ends inactive with its alpha back at 1, ready
    // for the next fade-in.
    static platform::Tween FadeOut(platform::CanvasGroup& canvas, bool shouldDisable);
    // The image's alpha → 0; with shouldDisable its object ends inactive.
    static platform::Tween FadeOut(platform::Image& image, bool shouldDisable);
    // After `delay` seconds, alpha → 0. The tween is not killed when it ends, so the caller can
    // still complete or stop it.
    static platform::Tween ScheduleFadeOut(platform::CanvasGroup& canvas, bool shouldDisable,
                                           float delay);
};

}  // namespace orrin
