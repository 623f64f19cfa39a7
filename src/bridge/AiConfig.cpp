#include "bridge/AiConfig.h"

#include <simdjson.h>

#include <cmath>
#include <limits>
#include <string_view>

#include "platform/json/JsonWriter.h"

namespace orrin {

namespace {

bool Read(const simdjson::dom::object& json, std::string_view name, bool& into,
          std::string& error) {
    auto member = json.at_key(name);
    if (member.error() == simdjson::NO_SUCH_FIELD) {
        return true;
    }
    if (member.get_bool().get(into) != simdjson::SUCCESS) {
        error = std::string(name) + " is not true or false";
        return false;
    }
    return true;
}

bool Read(const simdjson::dom::object& json, std::string_view name, float& into,
          std::string& error) {
    auto member = json.at_key(name);
    if (member.error() == simdjson::NO_SUCH_FIELD) {
        return true;
    }
    double number = 0.0;
    if (member.get_double().get(number) != simdjson::SUCCESS ||
        std::fabs(number) > std::numeric_limits<float>::max()) {
        error = std::string(name) + " is not a number in the range of a float";
        return false;
    }
    into = static_cast<float>(number);
    return true;
}

}  // namespace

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

bool AiConfig::ReadJson(const simdjson::dom::object& json, std::string& error) {
    return Read(json, "LiveTrackingFps", LiveTrackingFps, error) &&
           Read(json, "AreMultipleCornersEnabled", AreMultipleCornersEnabled, error) &&
           Read(json, "CornerMinConfidenceLevel", CornerMinConfidenceLevel, error) &&
           Read(json, "TimeToAutoAddCorner", TimeToAutoAddCorner, error) &&
           Read(json, "TimeToAutoAddWindoors", TimeToAutoAddWindoors, error) &&
           Read(json, "CornerMinDistanceToMove", CornerMinDistanceToMove, error) &&
           Read(json, "CornerMaxDistanceToAnimate", CornerMaxDistanceToAnimate, error) &&
           Read(json, "CornerTooCloseToAnother", CornerTooCloseToAnother, error) &&
           Read(json, "IsContextAwarenessEnabled", IsContextAwarenessEnabled, error) &&
           Read(json, "IsLidarPrototypeEnabled", IsLidarPrototypeEnabled, error) &&
           Read(json, "AreAimedWallsVisible", AreAimedWallsVisible, error);
}

}  // namespace orrin
