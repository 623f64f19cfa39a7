/*
 * Stateless helpers for scene objects and interface rectangles. The four inset setters share two
 * stored corners: left and bottom live in the minimum offset, right and top in the maximum one, so
 * each setter reads the corner back and replaces a single coordinate.
 */
#include "actors/SceneExtensions.h"

#include <algorithm>

#include <cstdio>
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Veranto::Extensions {

using orrin::platform::Image;
using orrin::platform::Pose;
using orrin::platform::RectTransform;
using orrin::platform::Ref;
using orrin::platform::SceneObject;
using orrin::platform::Transform;
using orrin::platform::Vec3;

Pose SceneExtensions::ToPose(const Transform& transform) {
    return {transform.position(), transform.rotation()};
}

void SceneExtensions::DestroyAllChildren(Transform& content) {
    // Destroying detaches a child from the list being walked, so the doomed ones are picked
    // first.
    std::vector<Ref<SceneObject>> doomed;
    for (Transform* child : content.children()) {
        if (child->gameObject().activeSelf()) {
            doomed.emplace_back(&child->gameObject());
        }
    }
    for (const Ref<SceneObject>& child : doomed) {
        // Destroying one child may take others with it, so each reference is looked up again just
        // before use.
        if (SceneObject* live = child.get()) {
            live->Destroy();
        }
    }
}

void SceneExtensions::ToggleActive(SceneObject& object) {
    object.SetActive(!object.activeSelf());
}

void SceneExtensions::SetLeft(RectTransform& rt, float left) {
    rt.SetOffsetMin({left, rt.offsetMin().y});
}

// The maximum offset grows outwards to the right and upwards, so an inset is stored negated: a
// right inset of 10 becomes x = -10. SetTop does the same with y.
void SceneExtensions::SetRight(RectTransform& rt, float right) {
    rt.SetOffsetMax({-right, rt.offsetMax().y});
}

void SceneExtensions::SetTop(RectTransform& rt, float top) {
    rt.SetOffsetMax({rt.offsetMax().x, -top});
}

void SceneExtensions::SetBottom(RectTransform& rt, float bottom) {
    rt.SetOffsetMin({rt.offsetMin().x, bottom});
}

void SceneExtensions::SetAlpha(Image& image, float alpha) {
    image.SetAlpha(alpha);
}

SceneExtensions::ShortText SceneExtensions::ToText(Vec3 value) {
    ShortText text;
    const int written = std::snprintf(text.data, sizeof text.data, "(%.2f, %.2f, %.2f)",
                                      static_cast<double>(value.x), static_cast<double>(value.y),
                                      static_cast<double>(value.z));
    // snprintf returns the length the full text would have had, not what fitted. Three values near
    // the float maximum need 132 characters, and the length is capped at 95, leaving out the
    // terminator. A negative result, an encoding error, gives an empty text.
    text.length = written < 0 ? 0 : std::min(written, static_cast<int>(sizeof text.data) - 1);
    return text;
}

}  // namespace Veranto::Extensions
