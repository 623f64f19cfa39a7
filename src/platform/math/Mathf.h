#pragma once

#include <limits>

namespace orrin::platform::Mathf {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
// Machine epsilon for float: the gap between 1 and the next float. Used as the
// absolute floor of Approximately() so values near zero still compare sensibly.
inline constexpr float kEpsilon = std::numeric_limits<float>::epsilon();

// std::abs is only constexpr from C++23; these helpers keep the header usable in
// constant expressions.
constexpr float Abs(float value) noexcept {
    return value < 0.0f ? -value : value;
}
constexpr float Min(float a, float b) noexcept {
    return a < b ? a : b;
}
constexpr float Max(float a, float b) noexcept {
    return a > b ? a : b;
}

constexpr float Clamp(float value, float min, float max) noexcept {
    if (value < min) {
        return min;
    }
    if (value > max) {
        return max;
    }
    return value;
}

constexpr int Clamp(int value, int min, int max) noexcept {
    if (value < min) {
        return min;
    }
    if (value > max) {
        return max;
    }
    return value;
}

constexpr float Clamp01(float value) noexcept {
    return Clamp(value, 0.0f, 1.0f);
}

constexpr float LerpUnclamped(float a, float b, float t) noexcept {
    return a + (b - a) * t;
}

// t is clamped to [0, 1].
constexpr float Lerp(float a, float b, float t) noexcept {
    return LerpUnclamped(a, b, Clamp01(t));
}

// Where value sits between a and b, clamped to [0, 1]. An empty range (a == b)
// gives 0 rather than a division by zero.
constexpr float InverseLerp(float a, float b, float value) noexcept {
    if (a == b) {
        return 0.0f;
    }
    return Clamp01((value - a) / (b - a));
}

// True when a and b are equal up to a relative tolerance of 1e-6, with an absolute
// floor of 8 * kEpsilon so comparisons against zero do not demand exact zero.
constexpr bool Approximately(float a, float b) noexcept {
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), kEpsilon * 8.0f);
}

// 1 for zero and positive values (including -0), -1 for negative ones.
constexpr float Sign(float value) noexcept {
    return value >= 0.0f ? 1.0f : -1.0f;
}

// Steps current towards target by at most maxDelta without overshooting. A
// negative maxDelta moves away from target.
constexpr float MoveTowards(float current, float target, float maxDelta) noexcept {
    if (Abs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

// Wraps t into [0, length). length must be positive; any other length gives 0.
float Repeat(float t, float length) noexcept;

// Shortest signed difference from currentDegrees to targetDegrees, in (-180, 180].
float DeltaAngle(float currentDegrees, float targetDegrees) noexcept;

// Rounds to the nearest int; halves go to the even neighbour (0.5 -> 0, 1.5 -> 2),
// so repeated rounding does not drift upwards. Values beyond the int range
// saturate and NaN gives 0, because a float-to-int overflow is undefined behaviour.
int RoundToInt(float value) noexcept;

}  // namespace orrin::platform::Mathf
