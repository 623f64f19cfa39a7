#include "bridge/ArCaptureConfig.h"

#include <simdjson.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <type_traits>

#include "bridge/ConfigJsonMember.h"
#include "bridge/FloatText.h"
#include "platform/json/JsonWriter.h"

namespace orrin {

namespace {

// The one member that is a record of its own.
template <class Member>
constexpr bool IsNested = std::is_same_v<Member, AiConfig ArCaptureConfig::*>;

void AppendFlag(std::string& out, bool value) {
    out += value ? "True" : "False";
}

// Reads the nested object by the same rule as a plain member: absent is fine and leaves the
// settings alone, present with another type is an error. A JSON null counts as present, so it
// fails.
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
        // Prefixes the outer name to give a path, for example "AiConfig.LiveTrackingFps is not a
        // number in the range of a float".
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
    ForEachMember([&](std::string_view name, auto member) {
        if constexpr (IsNested<decltype(member)>) {
            writer.Key(name);
            (this->*member).WriteJson(writer);
        } else {
            writer.Member(name, this->*member);
        }
    });
    writer.EndObject();
}

bool ArCaptureConfig::ReadJson(const simdjson::dom::object& json, std::string& error) {
    // Stops at the first member of the wrong type, as the caller's error names only that one.
    bool ok = true;
    ForEachMember([&](std::string_view name, auto member) {
        if (!ok) {
            return;
        }
        if constexpr (IsNested<decltype(member)>) {
            ok = ReadNested(json, name, this->*member, error);
        } else {
            ok = ConfigJsonMember::Read(json, name, this->*member, error);
        }
    });
    return ok;
}

std::optional<ArCaptureConfig> ArCaptureConfig::Parse(std::string_view text, std::string& error) {
    // The parser owns the parsed document and root only points into it, so it has to live until
    // ReadJson is done. The configuration copies its strings and does not depend on it afterwards.
    simdjson::dom::parser parser;
    simdjson::dom::object root;
    // One check covers both broken JSON and a valid root that is not an object, such as [].
    if (auto code = parser.parse(text.data(), text.size()).get_object().get(root)) {
        error = simdjson::error_message(code);
        return std::nullopt;
    }
    // A fresh local object takes the values, so a failure halfway drops it and the caller gets
    // nothing partly filled.
    ArCaptureConfig config;
    if (!config.ReadJson(root, error)) {
        return std::nullopt;
    }
    return config;
}

}  // namespace orrin
