#pragma once

namespace orrin::platform {

// A linear RGBA color with float channels, nominally in [0, 1]; alpha 1 is opaque.
// Channels are not clamped, so intermediate results may leave that range.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    static constexpr Color white() noexcept { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() noexcept { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color clear() noexcept { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color red() noexcept { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() noexcept { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() noexcept { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color yellow() noexcept { return {1.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color gray() noexcept { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color cyan() noexcept { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() noexcept { return {1.0f, 0.0f, 1.0f, 1.0f}; }

    // Channel-wise, alpha included; t clamped to [0, 1].
    static Color Lerp(const Color& from, const Color& to, float t) noexcept;
    static constexpr Color LerpUnclamped(const Color& from, const Color& to, float t) noexcept {
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
    }
};

// All four channels, alpha included.
constexpr Color operator+(const Color& x, const Color& y) noexcept {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
constexpr Color operator-(const Color& x, const Color& y) noexcept {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
constexpr Color operator*(const Color& c, float s) noexcept {
    return {c.r * s, c.g * s, c.b * s, c.a * s};
}
constexpr Color operator*(float s, const Color& c) noexcept {
    return c * s;
}
// Component-wise: tinting one color by another.
constexpr Color operator*(const Color& x, const Color& y) noexcept {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}

// Equal when every channel differs by less than 1e-5. Each channel is judged on
// its own (not as a 4D distance), so small errors in several channels at once
// still compare equal.
constexpr bool operator==(const Color& x, const Color& y) noexcept {
    auto close = [](float p, float q) { return (p > q ? p - q : q - p) < 1e-5f; };
    return close(x.r, y.r) && close(x.g, y.g) && close(x.b, y.b) && close(x.a, y.a);
}
constexpr bool operator!=(const Color& x, const Color& y) noexcept {
    return !(x == y);
}

}  // namespace orrin::platform
