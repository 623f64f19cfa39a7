#pragma once

#include "platform/math/Vec2.h"

namespace orrin::platform {

// An axis-aligned rectangle of the interface, in pixels: its lower-left corner and its size.
struct UiRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Vec2 position() const noexcept { return {x, y}; }
    constexpr Vec2 size() const noexcept { return {width, height}; }
    constexpr Vec2 min() const noexcept { return {x, y}; }
    constexpr Vec2 max() const noexcept { return {x + width, y + height}; }
    constexpr Vec2 center() const noexcept { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool Contains(Vec2 point) const noexcept {
        return point.x >= x && point.y >= y && point.x <= x + width && point.y <= y + height;
    }
};

}  // namespace orrin::platform
