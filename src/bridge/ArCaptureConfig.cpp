#include "bridge/ArCaptureConfig.h"

#include <simdjson.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "platform/json/JsonWriter.h"

namespace orrin {

namespace {

// General format with up to seven significant digits, as the debug console has always shown
// these values: 2 → "2", 0.6 → "0.6", 1e-05 → "1E-05".
void AppendNumber(std::string& out, float value) {
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "Infinity" : "-Infinity";
        return;
    }
    char text[32];
    auto [end, code] =
        std::to_chars(text, text + sizeof(text), value, std::chars_format::general, 7);
    if (code != std::errc()) {
        out += '?';
        return;
    }
    for (char* p = text; p != end; ++p) {
        out += *p == 'e' ? 'E' : *p;
    }
}

void AppendFlag(std::string& out, bool value) {
    out += value ? "True" : "False";
}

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

bool Read(const simdjson::dom::object& json, std::string_view name, std::string& into,
          std::string& error) {
    auto member = json.at_key(name);
    if (member.error() == simdjson::NO_SUCH_FIELD) {
        return true;
    }
    std::string_view text;
    if (member.get_string().get(text) != simdjson::SUCCESS) {
        error = std::string(name) + " is not a string";
        return false;
    }
    into.assign(text);
    return true;
}

bool Read(const simdjson::dom::object& json, std::string_view name, AiConfig& into,
          std::string& error) {
    auto member = json.at_key(name);
    if (member.error() == simdjson::NO_SUCH_FIELD) {
        return true;
    }
    simdjson::dom::object nested;
    if (member.get_object().get(nested) != simdjson::SUCCESS) {
        error = std::string(name) + " is not an object";
        return false;
    }
    if (!into.ReadJson(nested, error)) {
        error = std::string(name) + "." + error;
        return false;
    }
    return true;
}

}  // namespace

std::string ArCaptureConfig::ToString() const {
    std::string text = "Ar Capture config\nIsWindoorsEnabled=";
    AppendFlag(text, IsWindoorsEnabled);
    text += ", MinPlaneDistanceFromCamera=";
    AppendNumber(text, MinPlaneDistanceFromCamera);
    text += ", MaxPlaneDistanceFromCamera=";
    AppendNumber(text, MaxPlaneDistanceFromCamera);
    text += ", IsUsingImperialMetrics=";
    AppendFlag(text, IsUsingImperialMetrics);
    text += ", IsUsingNativeAnimations=";
    AppendFlag(text, IsUsingNativeAnimations);
    return text;
}

void ArCaptureConfig::WriteJson(platform::JsonWriter& writer) const {
    writer.BeginObject();
    writer.Member("IsWindoorsEnabled", IsWindoorsEnabled);
    writer.Member("IsUsingTandorCircleMode", IsUsingTandorCircleMode);
    writer.Member("MinPlaneDistanceFromCamera", MinPlaneDistanceFromCamera);
    writer.Member("MaxPlaneDistanceFromCamera", MaxPlaneDistanceFromCamera);
    writer.Member("AngleForAimAtFeet", AngleForAimAtFeet);
    writer.Member("DistanceCornerTooClose", DistanceCornerTooClose);
    writer.Member("IsUsingImperialMetrics", IsUsingImperialMetrics);
    writer.Member("IsUsingNativeAnimations", IsUsingNativeAnimations);
    writer.Member("IsUsingNativeInitProcess", IsUsingNativeInitProcess);
    writer.Member("SensorCaptureTrackingFps", SensorCaptureTrackingFps);
    writer.Member("SensorUseRaycastForCorners", SensorUseRaycastForCorners);
    writer.Member("CanInsertAnnotatedObjects", CanInsertAnnotatedObjects);
    writer.Member("IsUsingUsElectricalSymbols", IsUsingUsElectricalSymbols);
    writer.Member("WallVizStartColor", WallVizStartColor);
    writer.Member("WallVizStartOpacity", WallVizStartOpacity);
    writer.Member("WallVizEndColor", WallVizEndColor);
    writer.Member("WallVizEndOpacity", WallVizEndOpacity);
    writer.Key("AiConfig");
    AiConfig.WriteJson(writer);
    writer.EndObject();
}

bool ArCaptureConfig::ReadJson(const simdjson::dom::object& json, std::string& error) {
    return Read(json, "IsWindoorsEnabled", IsWindoorsEnabled, error) &&
           Read(json, "IsUsingTandorCircleMode", IsUsingTandorCircleMode, error) &&
           Read(json, "MinPlaneDistanceFromCamera", MinPlaneDistanceFromCamera, error) &&
           Read(json, "MaxPlaneDistanceFromCamera", MaxPlaneDistanceFromCamera, error) &&
           Read(json, "AngleForAimAtFeet", AngleForAimAtFeet, error) &&
           Read(json, "DistanceCornerTooClose", DistanceCornerTooClose, error) &&
           Read(json, "IsUsingImperialMetrics", IsUsingImperialMetrics, error) &&
           Read(json, "IsUsingNativeAnimations", IsUsingNativeAnimations, error) &&
           Read(json, "IsUsingNativeInitProcess", IsUsingNativeInitProcess, error) &&
           Read(json, "SensorCaptureTrackingFps", SensorCaptureTrackingFps, error) &&
           Read(json, "SensorUseRaycastForCorners", SensorUseRaycastForCorners, error) &&
           Read(json, "CanInsertAnnotatedObjects", CanInsertAnnotatedObjects, error) &&
           Read(json, "IsUsingUsElectricalSymbols", IsUsingUsElectricalSymbols, error) &&
           Read(json, "WallVizStartColor", WallVizStartColor, error) &&
           Read(json, "WallVizStartOpacity", WallVizStartOpacity, error) &&
           Read(json, "WallVizEndColor", WallVizEndColor, error) &&
           Read(json, "WallVizEndOpacity", WallVizEndOpacity, error) &&
           Read(json, "AiConfig", AiConfig, error);
}

std::optional<ArCaptureConfig> ArCaptureConfig::Parse(std::string_view text, std::string& error) {
    simdjson::dom::parser parser;
    simdjson::dom::object root;
    if (auto code = parser.parse(text.data(), text.size()).get_object().get(root)) {
        error = simdjson::error_message(code);
        return std::nullopt;
    }
    ArCaptureConfig config;
    if (!config.ReadJson(root, error)) {
        return std::nullopt;
    }
    return config;
}

}  // namespace orrin
