// The C interface's input: touches, presses of named buttons, drags of named panels, texts typed
// into named input fields, the mouse.

#include <simdjson.h>

#include <cmath>
#include <cstring>
#include <string>

#include "api/ApiCall.h"
#include "orrin/orrin.h"
#include "platform/input/DragEvents.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"

using orrin::api::ApiCall;
using orrin::api::Module;
using orrin::api::Refuse;

namespace {

// The active object of that name, or nullptr with the caller's "not found" handling.
orrin::platform::SceneObject* FindActive(Module& module, const char* name) {
    return module.player().FindObject(name);
}

// `what` is the noun for the message, as in: orrin_press: no active button "Start". The object
// name must not be NULL, since it is appended to a std::string.
int32_t NotFound(Module& module, const char* call, const char* object, const char* what) {
    module.player().LogError(std::string(call) + ": no active " + what + " \"" + object + "\".");
    return ORRIN_ERROR_NOT_FOUND;
}

// A control that exists but cannot be used: in an inactive part of the scene.
template <class Control>
Control* FindControlAnywhere(Module& module, const char* name) {
    for (const auto& scene : module.player().scenes()) {
        for (const auto& object : scene->objects()) {
            if (!object->IsDestroyed() && object->name() == name) {
                if (auto* control = object->GetComponent<Control>()) {
                    return control;
                }
            }
        }
    }
    return nullptr;
}

}  // namespace

extern "C" {

int32_t orrin_touch(orrin_module* module, int32_t finger, int32_t phase, float x, float y) {
    return ApiCall(module, "orrin_touch", [&](Module& m) -> int32_t {
        if (auto* recorder = m.recorder()) {
            recorder->Touch(finger, phase, x, y);
        }
        if (phase < ORRIN_TOUCH_BEGAN || phase > ORRIN_TOUCH_CANCELED) {
            return Refuse(m, "orrin_touch", "unknown touch phase " + std::to_string(phase));
        }
        // Input writes its own error line for a refused touch.
        if (!orrin::platform::Input::FeedTouch(
                finger, static_cast<orrin::platform::TouchPhase>(phase), {x, y})) {
            return ORRIN_ERROR_INVALID_ARGUMENT;
        }
        return ORRIN_OK;
    });
}

int32_t orrin_press(orrin_module* module, const char* object) {
    return ApiCall(module, "orrin_press", [&](Module& m) -> int32_t {
        if (auto* recorder = m.recorder()) {
            recorder->Press(object);
        }
        const char* call = "orrin_press";
        if (object == nullptr) {
            return Refuse(m, call, "the object name is NULL");
        }
        orrin::platform::Button* button = nullptr;
        if (orrin::platform::SceneObject* found = FindActive(m, object)) {
            button = found->GetComponent<orrin::platform::Button>();
        } else {
            button = FindControlAnywhere<orrin::platform::Button>(m, object);
            if (button != nullptr) {
                m.player().LogError(std::string(call) + ": \"" + object +
                                    "\" is not active; it cannot be pressed.");
                return ORRIN_ERROR_NOT_INTERACTABLE;
            }
        }
        if (button == nullptr) {
            return NotFound(m, call, object, "button");
        }
        switch (button->Press()) {
            case orrin::platform::Button::PressResult::Pressed:
                return ORRIN_OK;
            case orrin::platform::Button::PressResult::Inactive:
            case orrin::platform::Button::PressResult::NotInteractable:
                break;
        }
        m.player().LogError(std::string(call) + ": \"" + object + "\" is not interactable now.");
        return ORRIN_ERROR_NOT_INTERACTABLE;
    });
}

int32_t orrin_drag(orrin_module* module, const char* object, int32_t phase, float x, float y) {
    return ApiCall(module, "orrin_drag", [&](Module& m) -> int32_t {
        if (auto* recorder = m.recorder()) {
            recorder->Drag(object, phase, x, y);
        }
        const char* call = "orrin_drag";
        if (object == nullptr) {
            return Refuse(m, call, "the object name is NULL");
        }
        orrin::platform::DragPhase dragPhase;
        switch (phase) {
            case ORRIN_TOUCH_BEGAN:
                dragPhase = orrin::platform::DragPhase::Begin;
                break;
            case ORRIN_TOUCH_MOVED:
            case ORRIN_TOUCH_STATIONARY:
                dragPhase = orrin::platform::DragPhase::Drag;
                break;
            case ORRIN_TOUCH_ENDED:
            case ORRIN_TOUCH_CANCELED:
                dragPhase = orrin::platform::DragPhase::End;
                break;
            default:
                return Refuse(m, call, "unknown drag phase " + std::to_string(phase));
        }
        orrin::platform::SceneObject* target = FindActive(m, object);
        if (target == nullptr) {
            return NotFound(m, call, object, "object");
        }
        if (orrin::platform::DragEvents::Send(*target, dragPhase, {x, y}) < 0) {
            return ORRIN_ERROR_INVALID_ARGUMENT;
        }
        return ORRIN_OK;
    });
}

int32_t orrin_set_text(orrin_module* module, const char* object, const char* text) {
    return ApiCall(module, "orrin_set_text", [&](Module& m) -> int32_t {
        if (auto* recorder = m.recorder()) {
            recorder->SetText(object, text);
        }
        const char* call = "orrin_set_text";
        if (object == nullptr || text == nullptr) {
            return Refuse(m, call, "the object name or the text is NULL");
        }
        // Measured only up to one past the limit: a host's runaway text is not walked whole.
        const std::size_t length = strnlen(text, ORRIN_MAX_INPUT_TEXT + 1);
        if (length > ORRIN_MAX_INPUT_TEXT) {
            return Refuse(
                m, call,
                "the text is longer than " + std::to_string(ORRIN_MAX_INPUT_TEXT) + " bytes");
        }
        if (!simdjson::validate_utf8(text, length)) {
            return Refuse(m, call, "the text is not UTF-8");
        }
        orrin::platform::InputField* field = nullptr;
        if (orrin::platform::SceneObject* found = FindActive(m, object)) {
            field = found->GetComponent<orrin::platform::InputField>();
        } else if (FindControlAnywhere<orrin::platform::InputField>(m, object) != nullptr) {
            m.player().LogError(std::string(call) + ": \"" + object +
                                "\" is not active; it cannot be typed into.");
            return ORRIN_ERROR_NOT_INTERACTABLE;
        }
        if (field == nullptr) {
            return NotFound(m, call, object, "input field");
        }
        switch (field->Type(std::string_view(text, length))) {
            case orrin::platform::InputField::TypeResult::Typed:
                return ORRIN_OK;
            case orrin::platform::InputField::TypeResult::Inactive:
            case orrin::platform::InputField::TypeResult::NotInteractable:
                break;
        }
        m.player().LogError(std::string(call) + ": \"" + object + "\" is not interactable now.");
        return ORRIN_ERROR_NOT_INTERACTABLE;
    });
}

int32_t orrin_mouse(orrin_module* module, float x, float y, int32_t buttons, float wheel) {
    return ApiCall(module, "orrin_mouse", [&](Module& m) -> int32_t {
        if (auto* recorder = m.recorder()) {
            recorder->Mouse(x, y, buttons, wheel);
        }
        constexpr int32_t kKnownButtons = (1 << orrin::platform::Input::kMouseButtons) - 1;
        if ((buttons & ~kKnownButtons) != 0) {
            return Refuse(m, "orrin_mouse", "unknown mouse buttons " + std::to_string(buttons));
        }
        // The frame sees the wheel's movements added up: finite ones that add up to more than a
        // float holds would reach it as an infinite zoom.
        if (std::isfinite(wheel) &&
            !std::isfinite(orrin::platform::Input::mouseScrollDelta().y + wheel)) {
            return Refuse(m, "orrin_mouse", "the wheel's movement in this frame is out of range");
        }
        // Input writes its own error line for a value that is not a number.
        if (!orrin::platform::Input::FeedMouse({x, y}, static_cast<uint32_t>(buttons),
                                               {0.0f, wheel})) {
            return ORRIN_ERROR_INVALID_ARGUMENT;
        }
        return ORRIN_OK;
    });
}

}  // extern "C"
