#pragma once

#include <cmath>
#include <cstdint>

namespace orrin::platform {

// The named easing curves of the interface's animations. Each maps the share of a tween's
// duration that has passed (0..1) to the share of the way from start to end value (0 at 0 and
// 1 at 1; OutBack overshoots in between).
enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    OutQuad,  // the curve a tween gets when none is set
    OutCubic,
    OutCirc,
    OutBack,
    InExpo,
};

namespace Easing {

inline constexpr float kBackOvershoot = 1.70158f;
inline constexpr float kHalfPi = 1.57079632679489661923f;

// Defined here so the tween loop can inline the curve it evaluates for every tween each frame.
inline float Evaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::OutQuad: {
            const float u = 1.0f - t;
            return 1.0f - u * u;
        }
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::OutCirc: {
            const float u = t - 1.0f;
            const float inside = 1.0f - u * u;
            return inside > 0.0f ? std::sqrt(inside) : 0.0f;
        }
        case Ease::OutBack: {
            // 1 + (s + 1) u^3 + s u^2 with u = t - 1, factored as 1 + u^2 ((s + 1) u + s) so
            // the multiplications do not wait on one another.
            const float u = t - 1.0f;
            return 1.0f + u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot);
        }
        case Ease::InExpo:
            return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f);
    }
    return t;
}

}  // namespace Easing
}  // namespace orrin::platform
