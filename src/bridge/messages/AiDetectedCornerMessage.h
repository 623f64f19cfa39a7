#pragma once

#include <string>
#include <vector>

#include "bridge/messages/NativeMessage.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace orrin::platform {
class JsonDocument;
}

namespace orrin {

// The host corner recogniser's answer for one camera frame (type 5). Screen positions are
// fractions of the screen width and height.
struct AiDetectedCornerMessage : NativeMessage {
    std::vector<platform::Vec3> ListCorners;            // x, y on screen; z the confidence
    std::vector<platform::Vec3> ListPointClouds;        // edge points; z carried along
    std::vector<platform::Vec3> ListCornerPointClouds;  // corner-edge points, same form
    std::vector<platform::Vec2> ListCornerIntersections;
    // Size of the analysed image; carried along, not used.
    float OriginalImageWidth = 0.0f;
    float OriginalImageHeight = 0.0f;
    std::string ContextAwarenessClassification;
};

// Exact reading. The lists keep their capacity across reads into the same record, so a receiver
// that keeps one record reads frame after frame without allocating.
bool ReadAiDetectedCornerMessage(const platform::JsonDocument& document,
                                 AiDetectedCornerMessage& out, std::string& error);

}  // namespace orrin
