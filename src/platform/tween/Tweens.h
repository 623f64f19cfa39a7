#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/tween/Tween.h"

namespace orrin::platform {

class Object;
class CanvasGroup;
class Image;
class RawImage;
class Text;
class RectTransform;
class Transform;

// Makes tweens. Each starts playing at once (see Tween for how it runs); chain the setters on
// the handle it returns. Tweens of a component or transform are tied to it: destroying it
// discards them silently.
namespace Tweens {

namespace detail {

// Flat float views of the value types a tween can drive (any arithmetic value counts as float).
template <class T>
concept TweenValueType = std::is_arithmetic_v<T> || std::is_same_v<T, Vec2> ||
    std::is_same_v<T, Vec3> || std::is_same_v<T, Color>;

template <class T>
struct Values;
template <>
struct Values<float> {
    static constexpr int kCount = 1;
    static void Pack(float v, float* out) { out[0] = v; }
    static float Unpack(const float* in) { return in[0]; }
};
template <>
struct Values<Vec2> {
    static constexpr int kCount = 2;
    static void Pack(Vec2 v, float* out) {
        out[0] = v.x;
        out[1] = v.y;
    }
    static Vec2 Unpack(const float* in) { return {in[0], in[1]}; }
};
template <>
struct Values<Vec3> {
    static constexpr int kCount = 3;
    static void Pack(Vec3 v, float* out) {
        out[0] = v.x;
        out[1] = v.y;
        out[2] = v.z;
    }
    static Vec3 Unpack(const float* in) { return {in[0], in[1], in[2]}; }
};
template <>
struct Values<Color> {
    static constexpr int kCount = 4;
    static void Pack(Color v, float* out) {
        out[0] = v.r;
        out[1] = v.g;
        out[2] = v.b;
        out[3] = v.a;
    }
    static Color Unpack(const float* in) { return {in[0], in[1], in[2], in[3]}; }
};
template <class T>
using ValueOf = std::conditional_t<std::is_arithmetic_v<T>, float, T>;

using ValuesGetter = std::function<void(Object* owner, float* values)>;
using ValuesSetter = std::function<void(Object* owner, const float* values)>;
// The tween of `components` floats behind every To.
Tween ToValues(Object* owner, int components, ValuesGetter getter, ValuesSetter setter,
               const float* endValues, float duration);

// An empty std::function (or null function pointer) passed as getter or setter reads as none.
template <class F>
bool IsEmpty(const F& f) {
    if constexpr (requires { static_cast<bool>(f); }) {
        return !static_cast<bool>(f);
    } else {
        return false;
    }
}

// Wraps the caller's callables themselves (not std::function copies of them), so a running
// tween reaches a plain lambda setter through a single call.
template <class V, class Getter, class Setter>
Tween MakeTo(Object* owner, Getter getter, Setter setter, V endValue, float duration) {
    float end[4] = {};
    Values<V>::Pack(endValue, end);
    ValuesGetter get;
    if (!IsEmpty(getter)) {
        get = [getter = std::move(getter)](Object*, float* out) {
            Values<V>::Pack(static_cast<V>(getter()), out);
        };
    }
    ValuesSetter set;
    if (!IsEmpty(setter)) {
        set = [setter = std::move(setter)](Object*, const float* in) {
            setter(Values<V>::Unpack(in));
        };
    }
    return ToValues(owner, Values<V>::kCount, std::move(get), std::move(set), end, duration);
}

}  // namespace detail

// A value reached through a getter and a setter (a material's colour, a field of the module):
// a float (any number), Vec2, Vec3 or Color, as the end value's type says. The getter is read
// when the tween starts; the setter gets each new value. Without an owner the tween lives until
// it finishes or is killed; with one, it also ends when the owner is destroyed, and the setter
// never runs after that.
template <class Getter, class Setter, detail::TweenValueType T>
Tween To(Getter getter, Setter setter, T endValue, float duration) {
    using V = detail::ValueOf<T>;
    return detail::MakeTo<V>(nullptr, std::move(getter), std::move(setter),
                             static_cast<V>(endValue), duration);
}
template <class Getter, class Setter, detail::TweenValueType T>
Tween To(Object& owner, Getter getter, Setter setter, T endValue, float duration) {
    using V = detail::ValueOf<T>;
    return detail::MakeTo<V>(&owner, std::move(getter), std::move(setter), static_cast<V>(endValue),
                             duration);
}

// Runs `callback` once `seconds` of frame time have passed (a tween of no value).
Tween DelayedCall(float seconds, std::function<void()> callback);
Tween DelayedCall(Object& owner, float seconds, std::function<void()> callback);

// Alpha of a group, or of a graphic's colour (the other channels kept).
Tween Fade(CanvasGroup& group, float endAlpha, float duration);
Tween Fade(Image& image, float endAlpha, float duration);
Tween Fade(RawImage& image, float endAlpha, float duration);
Tween Fade(Text& text, float endAlpha, float duration);

Tween ColorTo(Image& image, Color endValue, float duration);
Tween ColorTo(RawImage& image, Color endValue, float duration);
Tween ColorTo(Text& text, Color endValue, float duration);
Tween FillAmount(Image& image, float endValue, float duration);

// The anchored position, or one of its coordinates.
Tween AnchorPos(RectTransform& rect, Vec2 endValue, float duration);
Tween AnchorPosX(RectTransform& rect, float endValue, float duration);
Tween AnchorPosY(RectTransform& rect, float endValue, float duration);
// The pivot's height on the screen, in pixels (x kept).
Tween PixelPositionY(RectTransform& rect, float endValue, float duration);

// World or local position and local scale of a scene object.
Tween Move(Transform& transform, Vec3 endValue, float duration);
Tween LocalMove(Transform& transform, Vec3 endValue, float duration);
Tween Scale(Transform& transform, Vec3 endValue, float duration);
Tween Scale(Transform& transform, float endValue, float duration);

// Kills every tween tied to `owner` (a component, or a scene object for transform tweens);
// with `complete` each first jumps to its end. Returns how many.
int Kill(Object& owner, bool complete = false);
// Tweens of the current player that exist (playing, paused, or finished and kept).
int ActiveCount();

}  // namespace Tweens
}  // namespace orrin::platform
