#include "bridge/ArCaptureConfig.h"

#include <simdjson.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "bridge/ConfigJsonMember.h"
#include "bridge/FloatText.h"
#include "platform/json/JsonWriter.h"

namespace orrin {

namespace {

void AppendFlag(std::string& out, bool value) {
    out += value ? "True" : "False";
}

bool ReadNested(const simdjson::dom::object& json, std::string_view name, AiConfig& into,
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
    AppendFloatText(text, MinPlaneDistanceFromCamera);
    text += ", MaxPlaneDistanceFromCamera=";
    AppendFloatText(text, MaxPlaneDistanceFromCamera);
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
    auto read = [&](std::string_view name, auto& into) {
        return ConfigJsonMember::Read(json, name, into, error);
    };
    return read("IsWindoorsEnabled", IsWindoorsEnabled) &&
           read("IsUsingTandorCircleMode", IsUsingTandorCircleMode) &&
           read("MinPlaneDistanceFromCamera", MinPlaneDistanceFromCamera) &&
           read("MaxPlaneDistanceFromCamera", MaxPlaneDistanceFromCamera) &&
           read("AngleForAimAtFeet", AngleForAimAtFeet) &&
           read("DistanceCornerTooClose", DistanceCornerTooClose) &&
           read("IsUsingImperialMetrics", IsUsingImperialMetrics) &&
           read("IsUsingNativeAnimations", IsUsingNativeAnimations) &&
           read("IsUsingNativeInitProcess", IsUsingNativeInitProcess) &&
           read("SensorCaptureTrackingFps", SensorCaptureTrackingFps) &&
           read("SensorUseRaycastForCorners", SensorUseRaycastForCorners) &&
           read("CanInsertAnnotatedObjects", CanInsertAnnotatedObjects) &&
           read("IsUsingUsElectricalSymbols", IsUsingUsElectricalSymbols) &&
           read("WallVizStartColor", WallVizStartColor) &&
           read("WallVizStartOpacity", WallVizStartOpacity) &&
           read("WallVizEndColor", WallVizEndColor) &&
           read("WallVizEndOpacity", WallVizEndOpacity) &&
           ReadNested(json, "AiConfig", AiConfig, error);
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
