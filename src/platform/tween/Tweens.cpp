#include "platform/tween/Tweens.h"

#include "platform/runtime/Player.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace orrin::platform::Tweens {

namespace {

Player& PlayerOf(Object& owner) {
    if (Component* component = owner.AsComponent()) {
        return component->player();
    }
    if (SceneObject* object = owner.AsSceneObject()) {
        return object->player();
    }
    return Player::Current();
}

void Pack(float value, float* out) {
    detail::Values<float>::Pack(value, out);
}
void Pack(Vec2 value, float* out) {
    detail::Values<Vec2>::Pack(value, out);
}
void Pack(Vec3 value, float* out) {
    detail::Values<Vec3>::Pack(value, out);
}
void Pack(Color value, float* out) {
    detail::Values<Color>::Pack(value, out);
}
// T appears only in the return type, so callers have to spell it out, while Pack is picked by its
// argument.
template <class T>
T Unpack(const float* in) {
    return detail::Values<T>::Unpack(in);
}
template <class T>
constexpr int kComponents = detail::Values<T>::kCount;

// A tween of a member of an object the tween is tied to. Get and Set are fixed at compile time,
// so each binding is one plain function that receives the live owner from the tween.
template <class Owner, class T, T (*Get)(Owner&), void (*Set)(Owner&, T)>
struct Binding {
    // The casts here and in Write are unchecked. They hold because Bind takes an Owner& and passes
    // that same object along with these functions.
    static void Read(Object& owner, float* values) {
        Pack(Get(static_cast<Owner&>(owner)), values);
    }
    static void Write(Object& owner, const float* values) {
        Set(static_cast<Owner&>(owner), Unpack<T>(values));
    }
};

template <class Owner, class T, T (*Get)(Owner&), void (*Set)(Owner&, T)>
Tween Bind(Owner& owner, T endValue, float duration) {
    // Only the first kComponents<T> entries are filled, from 1 for a float to 4 for a Color, so
    // the count given to CreateBound has to come from the same T as the packed value.
    float end[TweenManager::kMaxComponents];
    Pack(endValue, end);
    using B = Binding<Owner, T, Get, Set>;
    return TweenManager::For(PlayerOf(owner))
        .CreateBound(owner, kComponents<T>, &B::Read, &B::Write, end, duration);
}

// The members the component tweens drive.
float GroupAlpha(CanvasGroup& g) {
    return g.alpha();
}
// The group clamps what it gets, so a curve that overshoots to 1.1 leaves the alpha at 1. Image
// and RawImage store a colour's alpha as given, so their fades are not limited this way.
void SetGroupAlpha(CanvasGroup& g, float a) {
    g.SetAlpha(a);
}
template <class Graphic>
float ColorAlpha(Graphic& graphic) {
    return graphic.color().a;
}
template <class Graphic>
void SetColorAlpha(Graphic& graphic, float a) {
    // The colour is read again on each write, so red, green or blue set elsewhere during the fade
    // survive. Starting from a colour saved at the beginning would undo such changes.
    Color color = graphic.color();
    color.a = a;
    graphic.SetColor(color);
}
template <class Graphic>
Color ColorOf(Graphic& graphic) {
    return graphic.color();
}
template <class Graphic>
void SetColorOf(Graphic& graphic, Color color) {
    graphic.SetColor(color);
}
float Fill(Image& i) {
    return i.fillAmount();
}
void SetFill(Image& i, float amount) {
    i.SetFillAmount(amount);
}
Vec2 Anchored(RectTransform& r) {
    return r.anchoredPosition();
}
void SetAnchored(RectTransform& r, Vec2 p) {
    r.SetAnchoredPosition(p);
}
float AnchoredX(RectTransform& r) {
    return r.anchoredPosition().x;
}
// Takes y from the current position at each write, so an x tween and a y tween can run on one
// rectangle together: with the rectangle at (10, 20), writing x = 15 gives (15, 20).
void SetAnchoredX(RectTransform& r, float x) {
    r.SetAnchoredPosition({x, r.anchoredPosition().y});
}
float AnchoredY(RectTransform& r) {
    return r.anchoredPosition().y;
}
void SetAnchoredY(RectTransform& r, float y) {
    r.SetAnchoredPosition({r.anchoredPosition().x, y});
}
float PixelY(RectTransform& r) {
    return r.WorldPositionInPixels().y;
}
// Goes through the pixel position, which follows the parents, so each write reaches the requested
// screen height even if a parent has moved since the last one. What changes underneath is the
// anchored position, the same field the AnchorPos tweens drive.
void SetPixelY(RectTransform& r, float y) {
    r.SetWorldPositionInPixels({r.WorldPositionInPixels().x, y});
}
Vec3 WorldPosition(SceneObject& o) {
    return o.transform().position();
}
void SetWorldPosition(SceneObject& o, Vec3 p) {
    o.transform().SetPosition(p);
}
Vec3 LocalPosition(SceneObject& o) {
    return o.transform().localPosition();
}
void SetLocalPosition(SceneObject& o, Vec3 p) {
    o.transform().SetLocalPosition(p);
}
Vec3 LocalScale(SceneObject& o) {
    return o.transform().localScale();
}
void SetLocalScale(SceneObject& o, Vec3 s) {
    o.transform().SetLocalScale(s);
}

}  // namespace

namespace detail {

// A null owner selects the current player and is passed on as null, leaving the tween tied to
// nothing. Getter and setter may be empty functions, as MakeTo leaves them when the caller gave
// none.
Tween ToValues(Object* owner, int components, ValuesGetter getter, ValuesSetter setter,
               const float* endValues, float duration) {
    Player& player = owner != nullptr ? PlayerOf(*owner) : Player::Current();
    return TweenManager::For(player).Create(owner, components, std::move(getter), std::move(setter),
                                            endValues, duration);
}

}  // namespace detail

Tween DelayedCall(float seconds, std::function<void()> callback) {
    // With zero components there is nothing to read, write or aim for, so the duration acts purely
    // as the wait and completion runs the callback.
    return TweenManager::For(Player::Current())
        .Create(nullptr, 0, {}, {}, nullptr, seconds)
        .OnComplete(std::move(callback));
}

Tween DelayedCall(Object& owner, float seconds, std::function<void()> callback) {
    // Uses the owner's player, which need not be the current one, and ties the wait to the owner.
    return TweenManager::For(PlayerOf(owner))
        .Create(&owner, 0, {}, {}, nullptr, seconds)
        .OnComplete(std::move(callback));
}

Tween Fade(CanvasGroup& group, float endAlpha, float duration) {
    return Bind<CanvasGroup, float, GroupAlpha, SetGroupAlpha>(group, endAlpha, duration);
}

Tween Fade(Image& image, float endAlpha, float duration) {
    return Bind<Image, float, ColorAlpha<Image>, SetColorAlpha<Image>>(image, endAlpha, duration);
}

Tween Fade(RawImage& image, float endAlpha, float duration) {
    return Bind<RawImage, float, ColorAlpha<RawImage>, SetColorAlpha<RawImage>>(image, endAlpha,
                                                                                duration);
}

Tween Fade(Text& text, float endAlpha, float duration) {
    return Bind<Text, float, ColorAlpha<Text>, SetColorAlpha<Text>>(text, endAlpha, duration);
}

// Drives all four channels, alpha included, so a Fade running on the same image writes to the same
// alpha.
Tween ColorTo(Image& image, Color endValue, float duration) {
    return Bind<Image, Color, ColorOf<Image>, SetColorOf<Image>>(image, endValue, duration);
}

Tween ColorTo(RawImage& image, Color endValue, float duration) {
    return Bind<RawImage, Color, ColorOf<RawImage>, SetColorOf<RawImage>>(image, endValue,
                                                                          duration);
}

Tween ColorTo(Text& text, Color endValue, float duration) {
    return Bind<Text, Color, ColorOf<Text>, SetColorOf<Text>>(text, endValue, duration);
}

Tween FillAmount(Image& image, float endValue, float duration) {
    return Bind<Image, float, Fill, SetFill>(image, endValue, duration);
}

Tween AnchorPos(RectTransform& rect, Vec2 endValue, float duration) {
    return Bind<RectTransform, Vec2, Anchored, SetAnchored>(rect, endValue, duration);
}

Tween AnchorPosX(RectTransform& rect, float endValue, float duration) {
    return Bind<RectTransform, float, AnchoredX, SetAnchoredX>(rect, endValue, duration);
}

Tween AnchorPosY(RectTransform& rect, float endValue, float duration) {
    return Bind<RectTransform, float, AnchoredY, SetAnchoredY>(rect, endValue, duration);
}

Tween PixelPositionY(RectTransform& rect, float endValue, float duration) {
    return Bind<RectTransform, float, PixelY, SetPixelY>(rect, endValue, duration);
}

// The owner is the scene object, not the transform. To stop this tween, LocalMove or Scale, pass
// the scene object to Kill.
Tween Move(Transform& transform, Vec3 endValue, float duration) {
    return Bind<SceneObject, Vec3, WorldPosition, SetWorldPosition>(transform.gameObject(),
                                                                    endValue, duration);
}

Tween LocalMove(Transform& transform, Vec3 endValue, float duration) {
    return Bind<SceneObject, Vec3, LocalPosition, SetLocalPosition>(transform.gameObject(),
                                                                    endValue, duration);
}

Tween Scale(Transform& transform, Vec3 endValue, float duration) {
    return Bind<SceneObject, Vec3, LocalScale, SetLocalScale>(transform.gameObject(), endValue,
                                                              duration);
}

Tween Scale(Transform& transform, float endValue, float duration) {
    // One number scales all axes alike: 2 becomes (2, 2, 2).
    return Scale(transform, Vec3{endValue, endValue, endValue}, duration);
}

int Kill(Object& owner, bool complete) {
    // Matches the exact owner: killing a scene object's tweens leaves a Fade on its Image running,
    // as that one belongs to the Image.
    return TweenManager::For(PlayerOf(owner)).KillAll(owner, complete);
}

int ActiveCount() {
    return TweenManager::For(Player::Current()).activeCount();
}

}  // namespace orrin::platform::Tweens
