/*
 * Works out where a rectangle lies on the screen from its anchors, size delta, pivot and anchored
 * position. Nothing is cached: a pixel query climbs from parent rectangle to parent rectangle
 * until it reaches the screen. The setters here change only sizeDelta_ and anchoredPosition_, so
 * offsets and pixel positions are views of those fields.
 */
#include "platform/ui/RectTransform.h"

#include "platform/input/Screen.h"
#include "platform/scene/SceneObject.h"

namespace orrin::platform {

namespace {
constexpr Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}
}  // namespace

Vec2 RectTransform::offsetMin() const {
    return anchoredPosition_ - Mul(sizeDelta_, pivot_);
}

Vec2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Mul(sizeDelta_, Vec2::one() - pivot_);
}

void RectTransform::SetOffsetMin(Vec2 value) {
    // Read before sizeDelta_ changes, because the offset is derived from it. With pivot 0.5,
    // position 0 and size 100, a new minimum of -30 gives size 80 and position 10, and the maximum
    // stays 50.
    const Vec2 keptMax = offsetMax();
    sizeDelta_ = keptMax - value;
    anchoredPosition_ = value + Mul(sizeDelta_, pivot_);
}

void RectTransform::SetOffsetMax(Vec2 value) {
    const Vec2 keptMin = offsetMin();
    sizeDelta_ = value - keptMin;
    anchoredPosition_ = keptMin + Mul(sizeDelta_, pivot_);
}

RectTransform* RectTransform::parentRect() const {
    // Ancestors without a RectTransform are skipped.
    for (const Transform* t = transform().parent(); t != nullptr; t = t->parent()) {
        if (RectTransform* found = t->gameObject().GetComponent<RectTransform>()) {
            return found;
        }
    }
    return nullptr;
}

UiRect RectTransform::ParentWorldRect() const {
    if (const RectTransform* parent = parentRect()) {
        return parent->WorldRectInPixels();
    }
    return {0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

UiRect RectTransform::rect() const {
    const UiRect parent = ParentWorldRect();
    const Vec2 size = Mul(anchorMax_ - anchorMin_, parent.size()) + sizeDelta_;
    const Vec2 corner = -Mul(size, pivot_);
    return {corner.x, corner.y, size.x, size.y};
}

UiRect RectTransform::WorldRectInPixels() const {
    const UiRect parent = ParentWorldRect();
    const Vec2 lowerAnchor = parent.position() + Mul(anchorMin_, parent.size());
    const Vec2 upperAnchor = parent.position() + Mul(anchorMax_, parent.size());
    const Vec2 size = (upperAnchor - lowerAnchor) + sizeDelta_;
    // Anchors 0 and 1 in a parent 200 wide at 0, with size delta -20 and pivot 0.5, give width 180
    // and corner 10.
    const Vec2 corner = lowerAnchor + anchoredPosition_ - Mul(sizeDelta_, pivot_);
    return {corner.x, corner.y, size.x, size.y};
}

Vec2 RectTransform::WorldPositionInPixels() const {
    const UiRect world = WorldRectInPixels();
    return world.position() + Mul(world.size(), pivot_);
}

void RectTransform::SetWorldPositionInPixels(Vec2 position) {
    // The anchored position adds one to one to the pixel position, so the missing distance can be
    // added directly.
    anchoredPosition_ += position - WorldPositionInPixels();
}

}  // namespace orrin::platform
