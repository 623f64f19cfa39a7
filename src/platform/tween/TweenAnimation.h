#pragma once

#include <optional>

#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiEvent.h"

namespace orrin::platform {

// A value of any of the kinds a tween animation drives, as up to four floats.
struct TweenValue {
    float values[4] = {};

    static TweenValue Of(float v) { return {{v, 0.0f, 0.0f, 0.0f}}; }
    static TweenValue Of(Vec2 v) { return {{v.x, v.y, 0.0f, 0.0f}}; }
    static TweenValue Of(Vec3 v) { return {{v.x, v.y, v.z, 0.0f}}; }
    static TweenValue Of(Color v) { return {{v.r, v.g, v.b, v.a}}; }
    float AsFloat() const { return values[0]; }
    Vec2 AsVec2() const { return {values[0], values[1]}; }
    Vec3 AsVec3() const { return {values[0], values[1], values[2]}; }
    Color AsColor() const { return {values[0], values[1], values[2], values[3]}; }
};

// An animation set up with the scene (a page sliding in, a pulse, a check mark popping) that
// code plays, restarts, rewinds or completes by reference. It makes its tween on first use and
// keeps it after it finishes, so it can be played again any number of times.
class TweenAnimation : public Component {
public:
    enum class Kind {
        Fade,              // alpha (float) of the target's canvas group, image, raw image or text
        Color,             // colour of the target's image, raw image or text
        AnchoredPosition,  // anchored position (Vec2) of the target's rectangle
        Move,              // world position (Vec3) of the target object
        LocalMove,         // local position (Vec3)
        Scale,             // local scale (Vec3)
    };

    struct Settings {
        Kind kind = Kind::Fade;
        // An object or one of its components; none means this component's own object.
        Ref<Object> target;
        // None: start from the target's value when the animation starts.
        std::optional<TweenValue> from;
        TweenValue to;
        float duration = 1.0f;
        float delay = 0.0f;
        Ease ease = Ease::OutQuad;
        int loops = 1;
        LoopType loopType = LoopType::Restart;
        // Plays at the component's first frame.
        bool autoPlay = true;
    };

    // Raised each time the animation finishes (not for endless loops, which never do).
    UiEvent<> onComplete;

    const Settings& settings() const { return settings_; }
    // Replaces the animation; a tween already made for the old one is discarded.
    void Configure(Settings settings);

    // Plays the animation, or resumes it where it was paused; a finished one stays finished.
    void Play();
    // Plays it again from its beginning, delay included.
    void Restart();
    // Back to its start value, paused.
    void Rewind();
    // Jumps to its end value and raises onComplete.
    void Complete();
    void Pause();
    void Kill();

    bool IsPlaying() const { return tween_.IsPlaying(); }
    const Tween& tween() const { return tween_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // Makes the tween (paused) when there is none; false with an error line when the target
    // has nothing of the animated kind.
    bool EnsureTween();
    Tween MakeTween();

    Settings settings_;
    Tween tween_;
};

}  // namespace orrin::platform
