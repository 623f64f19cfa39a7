#pragma once

#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace orrin::platform {
class SceneObject;
}

namespace orrin {

// A drag widget that tilts or raises a ceiling bar: vertical drags of the primary pointer turn
// the bar about its own z axis or move it along its own y axis, as two buttons choose.
class CeilingHeightBarChanger : public platform::Component {
public:
    static constexpr float DEGREES_PER_PIXEL = -0.2f;

    // Set with the scene.
    platform::Ref<platform::SceneObject> CeilingAxe;

    bool isRotatePressed = false;
    bool isTranslatePressed = false;
    // Pointer movement of the last frame and the last pointer position, in screen pixels.
    platform::Vec3 delta;
    platform::Vec3 lastPos;
    // Sum of the vertical drags applied as translation.
    float translationDistance = 0.0f;
    // Degrees in [-180, 180]: the tilt read back when the pointer is released.
    float eulerAngle = 0.0f;

    void ToggleRotatePressed(bool value) { isRotatePressed = value; }
    void ToggleTranslatePressed(bool value) { isTranslatePressed = value; }

protected:
    void Update() override;

private:
    struct Pointer {
        bool pressed = false;  // went down this frame
        bool held = false;
        bool released = false;  // went up this frame
        platform::Vec3 position;
    };
    // The first touch when there is one, else mouse button 0.
    static Pointer ReadPointer();
    void Drag(const platform::Vec3& position);
    void ReadTilt();
};

}  // namespace orrin
