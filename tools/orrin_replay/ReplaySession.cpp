#include "orrin_replay/ReplaySession.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>

#include "orrin_replay/PayloadReader.h"

namespace orrin::replay {

namespace {

// A present pointer to pixels the module refused unread: it must not be NULL, or the replay
// would be refused for another reason.
const std::uint8_t kUnreadPixels[1] = {0};

// A host running at n frames a second passes 1/n rounded to a float; its own clock counts in
// the exact 1/n. Any other period is taken as the float it is.
double ExactPeriod(float delta) {
    if (delta > 0.0f && std::isfinite(delta)) {
        const double perSecond = std::round(1.0 / static_cast<double>(delta));
        if (perSecond >= 1.0 && static_cast<float>(1.0 / perSecond) == delta) {
            return 1.0 / perSecond;
        }
    }
    return static_cast<double>(delta);
}

std::vector<float> Floats(PayloadReader& in, std::int64_t count) {
    std::vector<float> values;
    if (count <= 0) {
        return values;
    }
    const std::string_view bytes = in.Bytes(static_cast<std::size_t>(count) * sizeof(float));
    values.resize(bytes.size() / sizeof(float));
    std::memcpy(values.data(), bytes.data(), values.size() * sizeof(float));
    return values;
}

const char* CStr(const std::optional<std::string>& text) {
    return text ? text->c_str() : nullptr;
}

orrin_pose ReadPose(PayloadReader& in) {
    orrin_pose pose{};
    for (float& v : pose.position) {
        v = in.F32();
    }
    for (float& v : pose.rotation) {
        v = in.F32();
    }
    return pose;
}

orrin_trackable_id ReadId(PayloadReader& in) {
    orrin_trackable_id id{};
    id.high = in.U64();
    id.low = in.U64();
    return id;
}

// An image argument with its pixels pointing into the record.
struct ImageArgument {
    bool present = false;
    orrin_image image{};
    const orrin_image* get() const { return present ? &image : nullptr; }
};

ImageArgument ReadImage(PayloadReader& in) {
    ImageArgument argument;
    argument.present = in.Flag();
    if (!argument.present) {
        return argument;
    }
    argument.image.format = in.I32();
    argument.image.width = in.I32();
    argument.image.height = in.I32();
    for (int plane = 0; plane < 2; ++plane) {
        const bool given = in.Flag();
        argument.image.strides[plane] = in.I32();
        const std::string_view pixels = in.Bytes(in.U32());
        if (given) {
            argument.image.planes[plane] =
                pixels.empty() ? kUnreadPixels
                               : reinterpret_cast<const std::uint8_t*>(pixels.data());
        }
    }
    return argument;
}

// Planes with their boundaries, kept alive for the call.
struct PlanesArgument {
    bool present = false;
    std::int32_t count = 0;
    std::vector<orrin_plane> planes;
    std::vector<std::vector<float>> boundaries;
    const orrin_plane* get() const { return present ? planes.data() : nullptr; }
};

PlanesArgument ReadPlanes(PayloadReader& in) {
    PlanesArgument argument;
    argument.present = in.Flag();
    argument.count = in.I32();
    const std::int32_t stored = argument.present && argument.count > 0 ? argument.count : 0;
    std::vector<bool> given;
    for (std::int32_t i = 0; i < stored && !in.failed(); ++i) {
        orrin_plane plane{};
        std::vector<float> boundary;
        plane.id = ReadId(in);
        plane.pose = ReadPose(in);
        plane.size[0] = in.F32();
        plane.size[1] = in.F32();
        plane.alignment = in.I32();
        plane.classification = in.I32();
        given.push_back(in.Flag());
        plane.boundary_count = in.I32();
        if (given.back() && plane.boundary_count >= 3) {
            boundary = Floats(in, 2 * static_cast<std::int64_t>(plane.boundary_count));
        }
        // A present boundary the module refuses unread still needs a pointer that is not NULL.
        if (given.back() && boundary.empty()) {
            boundary.resize(1);
        }
        plane.subsumed_by = ReadId(in);
        argument.planes.push_back(plane);
        argument.boundaries.push_back(std::move(boundary));
    }
    for (std::size_t i = 0; i < argument.planes.size(); ++i) {
        if (given[i]) {
            argument.planes[i].boundary = argument.boundaries[i].data();
        }
    }
    if (argument.present && argument.planes.empty()) {
        // A present pointer to no planes stays present.
        argument.planes.resize(1);
    }
    return argument;
}

}  // namespace

ReplaySession::ReplaySession() = default;

ReplaySession::~ReplaySession() {
    if (module_ != nullptr) {
        orrin_destroy(module_);
    }
}

bool ReplaySession::Run(const ReplayFile& file, ReplayResult& result, std::string& error) {
    result_ = &result;
    if (dataDir_.path().empty()) {
        error = "cannot make a data directory for the module";
        return false;
    }
    transcript_.SetDataDir(dataDir_.path());
    const std::vector<ReplayRecord>& records = file.records();
    if (!Create(records.front(), error)) {
        return false;
    }
    for (std::size_t i = 1; i < records.size(); ++i) {
        if (!Play(i, records[i], error)) {
            return false;
        }
    }
    result.transcript = transcript_.ToJsonLines();
    result.frames = frames_;
    return true;
}

bool ReplaySession::Create(const ReplayRecord& record, std::string& error) {
    PayloadReader in(record.payload);
    in.I32();  // the host's struct_size: the replay passes its own
    const std::optional<std::string> recordedDataDir = in.Text();
    const std::optional<std::string> cacheDir = in.Text();
    const std::optional<std::string> configPath = in.Text();
    orrin_options options = ORRIN_OPTIONS_INIT;
    options.screen_width = in.I32();
    options.screen_height = in.I32();
    options.development_build = in.I32();
    const std::optional<std::string> deviceModel = in.Text();
    options.has_depth_sensor = in.I32();
    options.has_coaching_overlay = in.I32();
    options.has_random_seed = in.I32();
    options.random_seed = in.U64();
    in.I32();  // the recorded deterministic_file_work: a replay always waits for its jobs
    options.desktop_substitutes = in.I32();
    const bool hasHost = in.Flag();
    const bool hasCall = in.Flag();
    const bool hasLog = in.Flag();
    const bool hasVibrate = in.Flag();
    if (!in.Whole()) {
        error = "the options of the record do not decode";
        return false;
    }
    // The session's directories are replaced by fresh ones: the record holds the calls, not the
    // files the directories held.
    const std::string cache = dataDir_.path() + "/cache";
    if (cacheDir) {
        std::error_code ignored;
        std::filesystem::create_directories(cache, ignored);
    }
    options.data_dir = dataDir_.path().c_str();
    options.cache_dir = cacheDir ? cache.c_str() : nullptr;
    options.config_path = CStr(configPath);
    options.device_model = CStr(deviceModel);
    options.deterministic_file_work = 1;

    orrin_host host = ORRIN_HOST_INIT;
    host.user = this;
    host.call = hasCall ? &ReplaySession::OnCall : nullptr;
    host.log = hasLog ? &ReplaySession::OnLog : nullptr;
    host.vibrate = hasVibrate ? &ReplaySession::OnVibrate : nullptr;
    transcript_.SetClock(0, 0.0);
    module_ = orrin_create(&options, hasHost ? &host : nullptr);
    if (module_ == nullptr) {
        error = "the module did not start with the recorded options";
        return false;
    }
    return true;
}

bool ReplaySession::Play(std::size_t index, const ReplayRecord& record, std::string& error) {
    PayloadReader in(record.payload);
    transcript_.SetClock(frames_, Now());
    // Every argument is decoded before the call is made, so a damaged record runs nothing.
    switch (record.call) {
        case ReplayCall::Create:
            break;
        case ReplayCall::Destroy:
            if (in.Whole()) {
                orrin_destroy(module_);
                module_ = nullptr;
            }
            break;
        case ReplayCall::Frame: {
            const float delta = in.F32();
            if (in.Whole()) {
                // A refused frame ran nothing: the clock stays where it was.
                if (orrin_frame(module_, delta) == ORRIN_OK) {
                    Advance(delta);
                }
            }
            break;
        }
        case ReplayCall::SendMessage: {
            const auto object = in.Text();
            const auto operation = in.Text();
            const auto text = in.Text();
            if (in.Whole()) {
                orrin_send_message(module_, CStr(object), CStr(operation), CStr(text));
            }
            break;
        }
        case ReplayCall::Inspect: {
            const auto query = in.Text();
            const bool hasOut = in.Flag();
            const char* json = nullptr;
            if (in.Whole()) {
                orrin_inspect(module_, CStr(query), hasOut ? &json : nullptr);
            }
            break;
        }
        case ReplayCall::Render: {
            const bool hasOut = in.Flag();
            const orrin_render_list* list = nullptr;
            if (in.Whole()) {
                orrin_render(module_, hasOut ? &list : nullptr);
            }
            break;
        }
        case ReplayCall::ArCamera: {
            const bool present = in.Flag();
            const orrin_pose pose = present ? ReadPose(in) : orrin_pose{};
            if (in.Whole()) {
                orrin_ar_camera(module_, present ? &pose : nullptr);
            }
            break;
        }
        case ReplayCall::ArIntrinsics: {
            const float fx = in.F32();
            const float fy = in.F32();
            const float cx = in.F32();
            const float cy = in.F32();
            const std::int32_t width = in.I32();
            const std::int32_t height = in.I32();
            if (in.Whole()) {
                orrin_ar_intrinsics(module_, fx, fy, cx, cy, width, height);
            }
            break;
        }
        case ReplayCall::ArTrackingState: {
            const std::int32_t state = in.I32();
            if (in.Whole()) {
                orrin_ar_tracking_state(module_, state);
            }
            break;
        }
        case ReplayCall::ArPlanesChanged: {
            const PlanesArgument added = ReadPlanes(in);
            const PlanesArgument updated = ReadPlanes(in);
            const bool removedPresent = in.Flag();
            const std::int32_t removedCount = in.I32();
            std::vector<orrin_trackable_id> removed;
            for (std::int32_t i = 0; removedPresent && i < removedCount && !in.failed(); ++i) {
                removed.push_back(ReadId(in));
            }
            if (removedPresent && removed.empty()) {
                removed.resize(1);
            }
            if (in.Whole()) {
                orrin_ar_planes_changed(module_, added.get(), added.count, updated.get(),
                                        updated.count, removedPresent ? removed.data() : nullptr,
                                        removedCount);
            }
            break;
        }
        case ReplayCall::ArCameraFrame: {
            const bool present = in.Flag();
            orrin_camera_frame frame{};
            ImageArgument image;
            if (present) {
                frame.has_brightness = in.I32();
                frame.average_brightness = in.F32();
                image = ReadImage(in);
                frame.image = image.get();
            }
            if (in.Whole()) {
                orrin_ar_camera_frame(module_, present ? &frame : nullptr);
            }
            break;
        }
        case ReplayCall::ArDepth: {
            const ImageArgument depth = ReadImage(in);
            const ImageArgument confidence = ReadImage(in);
            if (in.Whole()) {
                orrin_ar_depth(module_, depth.get(), confidence.get());
            }
            break;
        }
        case ReplayCall::ArPointCloud: {
            const orrin_trackable_id id = ReadId(in);
            const bool present = in.Flag();
            const std::int32_t count = in.I32();
            std::vector<float> positions;
            if (present && count > 0) {
                positions = Floats(in, 3 * static_cast<std::int64_t>(count));
            }
            if (present && positions.empty()) {
                positions.resize(1);
            }
            if (in.Whole()) {
                orrin_ar_point_cloud(module_, id, present ? positions.data() : nullptr, count);
            }
            break;
        }
        case ReplayCall::DeviceCameraFrame: {
            const auto name = in.Text();
            const std::int32_t frontFacing = in.I32();
            const ImageArgument image = ReadImage(in);
            if (in.Whole()) {
                orrin_device_camera_frame(module_, CStr(name), frontFacing, image.get());
            }
            break;
        }
        case ReplayCall::Screen: {
            const std::int32_t width = in.I32();
            const std::int32_t height = in.I32();
            const std::int32_t orientation = in.I32();
            if (in.Whole()) {
                orrin_screen(module_, width, height, orientation);
            }
            break;
        }
        case ReplayCall::ArWanted: {
            if (in.Whole()) {
                orrin_ar_wanted(module_);
            }
            break;
        }
        case ReplayCall::Touch: {
            const std::int32_t finger = in.I32();
            const std::int32_t phase = in.I32();
            const float x = in.F32();
            const float y = in.F32();
            if (in.Whole()) {
                orrin_touch(module_, finger, phase, x, y);
            }
            break;
        }
        case ReplayCall::Press: {
            const auto object = in.Text();
            if (in.Whole()) {
                orrin_press(module_, CStr(object));
            }
            break;
        }
        case ReplayCall::SetText: {
            const auto object = in.Text();
            const auto text = in.Text();
            if (in.Whole()) {
                orrin_set_text(module_, CStr(object), CStr(text));
            }
            break;
        }
        case ReplayCall::Mouse: {
            const float x = in.F32();
            const float y = in.F32();
            const std::int32_t buttons = in.I32();
            const float wheel = in.F32();
            if (in.Whole()) {
                orrin_mouse(module_, x, y, buttons, wheel);
            }
            break;
        }
        case ReplayCall::Drag: {
            const auto object = in.Text();
            const std::int32_t phase = in.I32();
            const float x = in.F32();
            const float y = in.F32();
            if (in.Whole()) {
                orrin_drag(module_, CStr(object), phase, x, y);
            }
            break;
        }
    }
    if (!in.Whole()) {
        error = "call " + std::to_string(index) + " of the record does not decode";
        return false;
    }
    return true;
}

void ReplaySession::Advance(float deltaSeconds) {
    if (deltaSeconds != period_) {
        stretchStart_ = Now();
        stretchFrames_ = 0;
        period_ = deltaSeconds;
        exactPeriod_ = ExactPeriod(deltaSeconds);
    }
    ++stretchFrames_;
    ++frames_;
}

double ReplaySession::Now() const {
    return stretchStart_ + static_cast<double>(stretchFrames_) * exactPeriod_;
}

void ReplaySession::OnCall(void* user, const char* method, const orrin_value* args, int32_t argc) {
    auto& self = *static_cast<ReplaySession*>(user);
    self.transcript_.RecordCall(method, args, argc);
    if (method != nullptr && std::string_view(method) == "closeRoom") {
        const bool hasText = argc >= 1 && args != nullptr && args[0].kind == ORRIN_VALUE_STRING &&
                             args[0].string != nullptr;
        self.result_->roomHandedOver = true;
        self.result_->roomJson = hasText ? args[0].string : "";
    }
}

void ReplaySession::OnLog(void* user, int32_t level, const char* line) {
    if (level >= ORRIN_LOG_ERROR) {
        static_cast<ReplaySession*>(user)->result_->moduleErrors.emplace_back(line != nullptr ? line
                                                                                              : "");
    }
}

void ReplaySession::OnVibrate(void* user, int64_t milliseconds) {
    static_cast<ReplaySession*>(user)->transcript_.RecordVibration(milliseconds);
}

}  // namespace orrin::replay
