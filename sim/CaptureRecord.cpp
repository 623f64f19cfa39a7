#include "sim/CaptureRecord.h"

#include <cmath>

namespace orrin::sim {

namespace {

// Centimetres to the micrometre: finer than any capture, short enough to read.
double Centimetres(double metres) {
    return std::round(metres * 1e6) / 1e4;
}

double Rounded(double value, double step) {
    return std::round(value / step) * step;
}

void TextOrNull(JsonText& json, std::string_view key, const std::string& text) {
    json.Key(key);
    text.empty() ? json.Null() : json.String(text);
}

void CentimetresOrNull(JsonText& json, std::string_view key, bool present, double metres) {
    json.Key(key);
    present ? json.Number(Centimetres(metres)) : json.Null();
}

}  // namespace

void CaptureRecord::Write(JsonText& json) const {
    json.BeginObject();
    json.Key("room").String(room);
    TextOrNull(json, "room_file", roomFile);
    json.Key("seed");
    seed ? json.Int(static_cast<std::int64_t>(*seed)) : json.Null();
    TextOrNull(json, "noise", noise);
    TextOrNull(json, "mode", mode);
    json.Key("exit").Int(exit);
    TextOrNull(json, "reason", reason);
    json.Key("start_corner");
    start ? json.Int(start->corner) : json.Null();
    json.Key("start_clear");
    start ? json.Bool(start->clear) : json.Null();

    const MetricsReport empty;
    const MetricsReport& m = metrics ? *metrics : empty;
    const bool measured = metrics.has_value();
    json.Key("corners_expected");
    measured ? json.Int(static_cast<std::int64_t>(m.expectedCorners)) : json.Null();
    json.Key("corners_captured");
    measured ? json.Int(static_cast<std::int64_t>(m.capturedCorners)) : json.Null();
    json.Key("door_flag_errors");
    measured ? json.Int(m.doorFlagErrors) : json.Null();
    CentimetresOrNull(json, "corner_error_mean_cm", !m.cornerErrors.empty(), m.MeanError());
    CentimetresOrNull(json, "corner_error_max_cm", !m.cornerErrors.empty(), m.MaxError());
    CentimetresOrNull(json, "height_error_cm", m.heightError.has_value(),
                      m.heightError.value_or(0.0));
    CentimetresOrNull(json, "floor_error_mean_cm", !m.floorErrors.empty(), m.FloorMeanError());
    CentimetresOrNull(json, "floor_error_max_cm", !m.floorErrors.empty(), m.FloorMaxError());
    json.Key("frames");
    measured ? json.Int(m.frames) : json.Null();
    json.Key("simulated_seconds");
    measured ? json.Number(Rounded(m.simulatedSeconds, 1e-3)) : json.Null();
    json.Key("wall_seconds");
    measured ? json.Number(Rounded(m.wallSeconds, 1e-6)) : json.Null();
    json.Key("frames_per_second");
    measured ? json.Number(Rounded(m.FramesPerSecond(), 0.1)) : json.Null();
    json.EndObject();
}

std::string CaptureRecord::Json() const {
    JsonText json;
    Write(json);
    return json.str();
}

}  // namespace orrin::sim
