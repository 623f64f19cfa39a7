/*
 * Limits t before the constexpr blend runs; a NaN t passes through unchanged.
 */
#include "platform/math/Color.h"

#include "platform/math/Mathf.h"

namespace orrin::platform {

Color Color::Lerp(const Color& from, const Color& to, float t) noexcept {
    return LerpUnclamped(from, to, Mathf::Clamp01(t));
}

}  // namespace orrin::platform
