#pragma once

#include <string>
#include <string_view>

#include "platform/math/Pose.h"
#include "platform/math/Vec3.h"

namespace orrin::platform {
class Image;
class RectTransform;
class SceneObject;
class Transform;
}  // namespace orrin::platform

namespace Veranto::Extensions {

// Small operations on scene objects, transforms and interface elements.
class SceneExtensions {
public:
    // The transform's world position and world rotation.
    static orrin::platform::Pose ToPose(const orrin::platform::Transform& transform);
    // Destroys the direct children that are active themselves; inactive ones (a hidden row
    // template, say) stay.
    static void DestroyAllChildren(orrin::platform::Transform& content);
    static void ToggleActive(orrin::platform::SceneObject& object);

    // Insets of a rectangle from its anchors, each leaving the other coordinate alone.
    static void SetLeft(orrin::platform::RectTransform& rt, float left);
    static void SetRight(orrin::platform::RectTransform& rt, float right);
    static void SetTop(orrin::platform::RectTransform& rt, float top);
    static void SetBottom(orrin::platform::RectTransform& rt, float bottom);

    // The image colour's alpha replaced, red, green and blue kept.
    static void SetAlpha(orrin::platform::Image& image, float alpha);

    // A short text held on the stack, so read-outs refreshed every frame allocate nothing.
    struct ShortText {
        char data[96] = {};
        int length = 0;
        operator std::string_view() const { return {data, static_cast<size_t>(length)}; }
    };

    // A position as debug read-outs show it: "(x, y, z)" with two decimals.
    static ShortText ToText(orrin::platform::Vec3 value);
};

}  // namespace Veranto::Extensions
