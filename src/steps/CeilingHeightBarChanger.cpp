/*
 * Polls the pointer once a frame and applies its movement since the previous frame to the bar. A
 * press must set lastPos before the drag step reads it, and a release refreshes eulerAngle.
 */
#include "steps/CeilingHeightBarChanger.h"

#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace orrin {

using platform::Input;
using platform::TouchPhase;
using platform::Vec3;

void CeilingHeightBarChanger::Update() {
    const Pointer pointer = ReadPointer();
    if (pointer.pressed) {
        // The press frame is also a held frame, so this makes its delta zero; otherwise the bar
        // would jump by the distance from the previous gesture's end.
        lastPos = pointer.position;
    }
    if (pointer.held) {
        Drag(pointer.position);
    }
    if (pointer.released) {
        ReadTilt();
    }
}

CeilingHeightBarChanger::Pointer CeilingHeightBarChanger::ReadPointer() {
    Pointer pointer;
    if (Input::touchCount() > 0) {
        const platform::Touch touch = Input::GetTouch(0);
        pointer.pressed = touch.phase == TouchPhase::Began;
        pointer.released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        pointer.held = !pointer.released;
        pointer.position = {touch.position.x, touch.position.y, 0.0f};
        return pointer;
    }
    pointer.pressed = Input::GetMouseButtonDown(0);
    pointer.held = Input::GetMouseButton(0);
    pointer.released = Input::GetMouseButtonUp(0);
    const platform::Vec2 mouse = Input::mousePosition();
    pointer.position = {mouse.x, mouse.y, 0.0f};
    return pointer;
}

void CeilingHeightBarChanger::Drag(const Vec3& position) {
    delta = position - lastPos;
    if (platform::SceneObject* bar = CeilingAxe.get()) {
        // Rotation wins when both flags are set. Dragging up 50 pixels turns the bar by -10
        // degrees.
        if (isRotatePressed) {
            bar->transform().Rotate(Vec3::forward(), DEGREES_PER_PIXEL * delta.y);
        } else if (isTranslatePressed) {
            bar->transform().Translate({0.0f, delta.y, 0.0f});
            translationDistance += delta.y;
        }
    }
    lastPos = position;
}

// The widget's own world tilt, as a signed angle.
void CeilingHeightBarChanger::ReadTilt() {
    const float z = transform().eulerAngles().z;
    // Negates the angle and wraps it: 350 becomes -350, then 10, while 90 becomes -90.
    eulerAngle = -z < -180.0f ? -z + 360.0f : -z;
}

}  // namespace orrin
