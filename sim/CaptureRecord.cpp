#include "sim/CaptureRecord.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <utility>

#include "sim/CaptureMode.h"

namespace orrin::sim {

namespace {

// The number `value` reads as with `decimals` decimals, so that its shortest text has no more.
double Rounded(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return std::strtod(text, nullptr) + 0.0;  // + 0.0: never -0
}

// Centimetres to the micrometre: finer than any capture, short enough to read.
double Centimetres(double metres) {
    return Rounded(metres * 100.0, 4);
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

CaptureRecord CaptureRecord::Of(const Room& room, std::string roomFile, std::uint64_t seed,
                                NoiseLevel noise, std::string mode, const SimResult& result) {
    CaptureRecord record;
    record.room = room.name;
    record.roomFile = std::move(roomFile);
    record.seed = seed;
    record.noise = Noise::Name(noise);
    record.mode = std::move(mode);
    record.exit = result.handedOver ? 0 : 1;
    record.reason = result.handedOver ? "" : result.failure;
    record.start = result.start;
    record.metrics = Metrics::Measure(room, result);
    return record;
}

CaptureRecord CaptureRecord::Refused(std::string source, std::string reason) {
    CaptureRecord record;
    record.room = source;
    record.roomFile = std::move(source);
    record.exit = 2;
    record.reason = std::move(reason);
    return record;
}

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
    measured ? json.Number(Rounded(m.simulatedSeconds, 3)) : json.Null();
    json.Key("wall_seconds");
    measured ? json.Number(Rounded(m.wallSeconds, 6)) : json.Null();
    json.Key("frames_per_second");
    measured ? json.Number(Rounded(m.FramesPerSecond(), 1)) : json.Null();
    json.Key("corners_from_recogniser");
    measured ? json.Int(m.cornersFromRecogniser) : json.Null();
    json.Key("corners_from_walls");
    measured ? json.Int(m.cornersFromWalls) : json.Null();
    const auto count = [&](std::string_view key, size_t value) {
        json.Key(key);
        measured ? json.Int(static_cast<std::int64_t>(value)) : json.Null();
    };
    count("wall_items_expected", m.wallItemsExpected);
    count("wall_items_found", m.wallItemsFound);
    count("wall_items_type_right", m.wallItemsTypeRight);
    count("wall_items_detected", m.wallItemsDetected);
    count("wall_items_drawn", m.wallItemsDrawn);
    CentimetresOrNull(json, "wall_item_error_mean_cm", !m.wallItemErrors.empty(),
                      m.WallItemMeanError());
    count("wall_items_unconfirmed", m.wallItemsUnconfirmed);
    // The other modes take photos; a sensor capture has none, and its record stays as it was.
    if (mode != CaptureModes::Name(CaptureMode::Sensor)) {
        for (const auto& [key, value] :
             {std::pair<std::string_view, std::optional<int>>{"photos", m.photos},
              {"photos_valid", m.photosValid}}) {
            json.Key(key);
            measured&& value ? json.Int(*value) : json.Null();
        }
    }
    // Only sensor captures have them: the other modes' records stay as they were.
    if (m.sensorFrames) {
        json.Key("sensor_frames").Int(m.sensorFrames->frames);
        json.Key("sensor_frame_interval_min_s").Number(Rounded(m.sensorFrames->intervalMin, 3));
        json.Key("sensor_frame_interval_mean_s").Number(Rounded(m.sensorFrames->intervalMean, 3));
        json.Key("sensor_frames_invalid").Int(m.sensorFrames->invalid);
    }
    json.EndObject();
}

std::string CaptureRecord::Json() const {
    JsonText json;
    Write(json);
    return json.str();
}

}  // namespace orrin::sim
