#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "bridge/messages/NativeMessage.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Transform.h"

namespace orrin::platform {
class JsonDocument;
}

namespace orrin {

// The host recogniser's answer to one door/window/object request (type 1).
struct ArDetectionWindowMessage : NativeMessage {
    bool HasDetectedSomething = false;  // false: the detection failed and the rest means nothing
    // World positions (metres) of the item's top and bottom corners.
    float TopX = 0.0f;
    float TopY = 0.0f;
    float TopZ = 0.0f;
    float BottomX = 0.0f;
    float BottomY = 0.0f;
    float BottomZ = 0.0f;
    // The detection box in image space; carried along, not used.
    float topLeftX = 0.0f;
    float topLeftY = 0.0f;
    float bottomRightX = 0.0f;
    float bottomRightY = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    int32_t Index = 0;  // carried along, not used
    bool IsDoor = false;
    std::string ObjectType;  // "door", "double_door", "window", "outlet" or "heater"
    std::string SubType;
    std::optional<std::string> WallItemId;  // the id to give the wall item, when the host has one

    platform::Vec3 GetTopVector() const { return {TopX, TopY, TopZ}; }
    // A door stands on the floor whatever height the recogniser guessed, so with a primary plane
    // its bottom takes the plane's world height.
    platform::Vec3 GetBottomVector(const platform::Transform* primaryPlane) const;
};

// Exact reading.
bool ReadArDetectionWindowMessage(const platform::JsonDocument& document,
                                  ArDetectionWindowMessage& out, std::string& error);

}  // namespace orrin
