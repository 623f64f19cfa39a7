#pragma once

#include <string>

namespace simdjson::dom {
class object;
}

namespace orrin::platform {
class JsonWriter;
}

namespace orrin {

// Settings of the host's recogniser and of the depth-sensor capture. The values below are what
// a new configuration holds; the ones in force come from the configuration asset.
struct AiConfig {
    float LiveTrackingFps = 2.0f;  // seconds between two frames sent to the recogniser
    bool AreMultipleCornersEnabled = true;
    float CornerMinConfidenceLevel = 0.25f;
    float TimeToAutoAddCorner = 1.5f;
    float TimeToAutoAddWindoors = 1.0f;
    float CornerMinDistanceToMove = 0.15f;
    float CornerMaxDistanceToAnimate = 0.5f;
    float CornerTooCloseToAnother = 0.3f;
    bool IsContextAwarenessEnabled = true;
    bool IsLidarPrototypeEnabled = false;
    bool AreAimedWallsVisible = true;

    friend bool operator==(const AiConfig&, const AiConfig&) = default;

    // Every member under its name, in the order above: the one list that the JSON form and the
    // debug editor's fields are made from. `visit(name, pointer to the member)` for each.
    template <class Visit>
    static void ForEachMember(Visit&& visit) {
        visit("LiveTrackingFps", &AiConfig::LiveTrackingFps);
        visit("AreMultipleCornersEnabled", &AiConfig::AreMultipleCornersEnabled);
        visit("CornerMinConfidenceLevel", &AiConfig::CornerMinConfidenceLevel);
        visit("TimeToAutoAddCorner", &AiConfig::TimeToAutoAddCorner);
        visit("TimeToAutoAddWindoors", &AiConfig::TimeToAutoAddWindoors);
        visit("CornerMinDistanceToMove", &AiConfig::CornerMinDistanceToMove);
        visit("CornerMaxDistanceToAnimate", &AiConfig::CornerMaxDistanceToAnimate);
        visit("CornerTooCloseToAnother", &AiConfig::CornerTooCloseToAnother);
        visit("IsContextAwarenessEnabled", &AiConfig::IsContextAwarenessEnabled);
        visit("IsLidarPrototypeEnabled", &AiConfig::IsLidarPrototypeEnabled);
        visit("AreAimedWallsVisible", &AiConfig::AreAimedWallsVisible);
    }

    // One JSON object, every member under its own name in the order above.
    void WriteJson(platform::JsonWriter& writer) const;
    // Takes each member found under its exact name; absent members are left alone. False, with
    // the member named in `error`, when one has the wrong type; members read before it have
    // changed by then, so a caller that fails keeps a copy rather than this object.
    bool ReadJson(const simdjson::dom::object& json, std::string& error);
};

}  // namespace orrin
