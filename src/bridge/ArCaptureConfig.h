#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "bridge/AiConfig.h"

namespace orrin {

// Every tunable of a capture. The values below are what a new configuration holds; the ones in
// force come from the configuration asset, and a few are changed by host messages afterwards.
struct ArCaptureConfig {
    bool IsWindoorsEnabled = false;
    bool IsUsingTandorCircleMode = false;
    float MinPlaneDistanceFromCamera = 0.6f;  // metres
    float MaxPlaneDistanceFromCamera = 2.0f;  // metres
    float AngleForAimAtFeet = 75.0f;          // degrees of camera pitch
    float DistanceCornerTooClose = 0.05f;     // metres
    bool IsUsingImperialMetrics = false;
    bool IsUsingNativeAnimations = true;
    bool IsUsingNativeInitProcess = false;
    float SensorCaptureTrackingFps = 1.0f;  // seconds between two images, not a rate
    bool SensorUseRaycastForCorners = true;
    bool CanInsertAnnotatedObjects = false;
    bool IsUsingUsElectricalSymbols = false;
    std::string WallVizStartColor = "#07adea";
    float WallVizStartOpacity = 0.0f;
    std::string WallVizEndColor = "#07adea";
    float WallVizEndOpacity = 0.45f;
    // Qualified: the member takes the type's name.
    ::orrin::AiConfig AiConfig;

    friend bool operator==(const ArCaptureConfig&, const ArCaptureConfig&) = default;

    // Every member under its name, in the order above, AiConfig last: the one list that the JSON
    // form and the debug editor's fields are made from. `visit(name, pointer to the member)` for
    // each.
    template <class Visit>
    static void ForEachMember(Visit&& visit) {
        visit("IsWindoorsEnabled", &ArCaptureConfig::IsWindoorsEnabled);
        visit("IsUsingTandorCircleMode", &ArCaptureConfig::IsUsingTandorCircleMode);
        visit("MinPlaneDistanceFromCamera", &ArCaptureConfig::MinPlaneDistanceFromCamera);
        visit("MaxPlaneDistanceFromCamera", &ArCaptureConfig::MaxPlaneDistanceFromCamera);
        visit("AngleForAimAtFeet", &ArCaptureConfig::AngleForAimAtFeet);
        visit("DistanceCornerTooClose", &ArCaptureConfig::DistanceCornerTooClose);
        visit("IsUsingImperialMetrics", &ArCaptureConfig::IsUsingImperialMetrics);
        visit("IsUsingNativeAnimations", &ArCaptureConfig::IsUsingNativeAnimations);
        visit("IsUsingNativeInitProcess", &ArCaptureConfig::IsUsingNativeInitProcess);
        visit("SensorCaptureTrackingFps", &ArCaptureConfig::SensorCaptureTrackingFps);
        visit("SensorUseRaycastForCorners", &ArCaptureConfig::SensorUseRaycastForCorners);
        visit("CanInsertAnnotatedObjects", &ArCaptureConfig::CanInsertAnnotatedObjects);
        visit("IsUsingUsElectricalSymbols", &ArCaptureConfig::IsUsingUsElectricalSymbols);
        visit("WallVizStartColor", &ArCaptureConfig::WallVizStartColor);
        visit("WallVizStartOpacity", &ArCaptureConfig::WallVizStartOpacity);
        visit("WallVizEndColor", &ArCaptureConfig::WallVizEndColor);
        visit("WallVizEndOpacity", &ArCaptureConfig::WallVizEndOpacity);
        visit("AiConfig", &ArCaptureConfig::AiConfig);
    }

    // "Ar Capture config" and, on the next line, the handful of values worth a glance in the
    // debug console.
    std::string ToString() const;

    // One JSON object, every member under its own name in the order above, AiConfig nested.
    void WriteJson(platform::JsonWriter& writer) const;
    // Takes each member found under its exact name; absent ones are left alone. False with the
    // cause in `error` when a member has the wrong type (some members may have changed by then).
    bool ReadJson(const simdjson::dom::object& json, std::string& error);

    // A configuration asset: a new configuration with the members the text holds. Empty, with
    // the cause in `error`, when the text is not a JSON object or a member has the wrong type;
    // a half-read asset is never used.
    static std::optional<ArCaptureConfig> Parse(std::string_view text, std::string& error);
};

}  // namespace orrin
