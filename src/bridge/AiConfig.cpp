/*
 * Writes and reads the recogniser settings as one flat JSON object. Both directions name each
 * member by a string, so the two lists have to agree for a written object to read back equal.
 * Reading hands each member to ConfigJsonMember, which decides what counts as absent and what as
 * wrong.
 */
#include "bridge/AiConfig.h"

#include <simdjson.h>

#include <cmath>
#include <limits>
#include <string_view>

#include "bridge/ConfigJsonMember.h"
#include "platform/json/JsonWriter.h"

namespace orrin {

// The strings are the asset's keys. Renaming one here but not in ReadJson makes the reader treat
// the written member as absent and keep its old value, without an error.
void AiConfig::WriteJson(platform::JsonWriter& writer) const {
    writer.BeginObject();
    writer.Member("LiveTrackingFps", LiveTrackingFps);
    writer.Member("AreMultipleCornersEnabled", AreMultipleCornersEnabled);
    writer.Member("CornerMinConfidenceLevel", CornerMinConfidenceLevel);
    writer.Member("TimeToAutoAddCorner", TimeToAutoAddCorner);
    writer.Member("TimeToAutoAddWindoors", TimeToAutoAddWindoors);
    writer.Member("CornerMinDistanceToMove", CornerMinDistanceToMove);
    writer.Member("CornerMaxDistanceToAnimate", CornerMaxDistanceToAnimate);
    writer.Member("CornerTooCloseToAnother", CornerTooCloseToAnother);
    writer.Member("IsContextAwarenessEnabled", IsContextAwarenessEnabled);
    writer.Member("IsLidarPrototypeEnabled", IsLidarPrototypeEnabled);
    writer.Member("AreAimedWallsVisible", AreAimedWallsVisible);
    writer.EndObject();
}

// Stops at the first member that fails: with a bad CornerMinConfidenceLevel, the two members
// before it may already hold new values and the eight after it are untouched.
bool AiConfig::ReadJson(const simdjson::dom::object& json, std::string& error) {
    // The auto& parameter lets the member's own type pick the bool or the float overload.
    auto read = [&](std::string_view name, auto& into) {
        return ConfigJsonMember::Read(json, name, into, error);
    };
    return read("LiveTrackingFps", LiveTrackingFps) &&
           read("AreMultipleCornersEnabled", AreMultipleCornersEnabled) &&
           read("CornerMinConfidenceLevel", CornerMinConfidenceLevel) &&
           read("TimeToAutoAddCorner", TimeToAutoAddCorner) &&
           read("TimeToAutoAddWindoors", TimeToAutoAddWindoors) &&
           read("CornerMinDistanceToMove", CornerMinDistanceToMove) &&
           read("CornerMaxDistanceToAnimate", CornerMaxDistanceToAnimate) &&
           read("CornerTooCloseToAnother", CornerTooCloseToAnother) &&
           read("IsContextAwarenessEnabled", IsContextAwarenessEnabled) &&
           read("IsLidarPrototypeEnabled", IsLidarPrototypeEnabled) &&
           read("AreAimedWallsVisible", AreAimedWallsVisible);
}

}  // namespace orrin
