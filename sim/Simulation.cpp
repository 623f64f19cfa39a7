#include "sim/Simulation.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "orrin/orrin.h"
#include "sim/CapturePlan.h"
#include "sim/CornerRecogniser.h"
#include "sim/DesktopUser.h"
#include "sim/JpegFrameCheck.h"
#include "sim/ModuleView.h"
#include "sim/OutputFile.h"
#include "sim/SensorCaptureHost.h"
#include "sim/SensorDevice.h"
#include "sim/SensorUser.h"
#include "sim/SimAssets.h"
#include "sim/SimDevice.h"
#include "sim/SimHost.h"
#include "sim/SimUser.h"
#include "sim/TempDirectory.h"
#include "sim/Transcript.h"

namespace orrin::sim {

namespace {

constexpr int32_t kScreenWidth = 1080;
constexpr int32_t kScreenHeight = 1920;
constexpr const char* kConfigFile = "/capture_config.json";
constexpr const char* kRecordConfigSuffix = ".capture_config.json";
// The user looks at the screen every this many frames.
const std::int64_t kLookFrames =
    static_cast<std::int64_t>(std::lround(SimUser::kLookInterval / Simulation::kFrameSeconds));

orrin_options Options(const std::string& dataDir, std::uint64_t seed, const std::string& recordPath,
                      const std::string& configPath, bool landscape, bool depthSensor) {
    orrin_options options = ORRIN_OPTIONS_INIT;
    // Hand-offs and stored files then finish on fixed frames: the transcript is the same run after
    // run.
    options.deterministic_file_work = 1;
    options.data_dir = dataDir.c_str();
    options.screen_width = landscape ? kScreenHeight : kScreenWidth;
    options.screen_height = landscape ? kScreenWidth : kScreenHeight;
    options.device_model = "SimPhone";
    options.has_random_seed = 1;
    options.random_seed = seed;
    options.record_path = recordPath.empty() ? nullptr : recordPath.c_str();
    options.config_path = configPath.empty() ? nullptr : configPath.c_str();
    options.has_depth_sensor = depthSensor ? 1 : 0;
    return options;
}

void ReadRoom(const SimHost& host, SimResult& result) {
    CapturedRoom room;
    std::string error;
    if (!host.roomHandedOver()) {
        return;
    }
    if (host.roomJson().empty()) {
        result.failure = "the capture was left without a room (closeRoom with an empty text)";
        return;
    }
    if (!RoomResult::Parse(host.roomJson(), room, error)) {
        result.failure = "closeRoom carried no room: " + error;
        return;
    }
    result.handedOver = true;
    result.roomJson = host.roomJson();
    result.corners = std::move(room.corners);
    result.roomHeight = room.height;
    result.wallItems = std::move(room.wallItems);
    result.photos = std::move(room.photos);
    result.roomClosed = true;
}

// Why a run ended without a room, when nothing else has said: the user could not go on, or time
// ran out.
template <typename User>
std::string UnfinishedFailure(const User& user, double simulated) {
    return user.failed() ? user.failure()
                         : "the capture did not finish within " +
                               std::to_string(static_cast<int>(simulated)) + " s simulated (" +
                               user.Doing() + ")";
}

// The end of an AR capture: the room handed over, or else how far the capture got.
template <typename User>
void ReadArCaptureEnd(orrin_module* module, const SimHost& host, ModuleView& view, const User& user,
                      double simulated, SimResult& result) {
    view.Refresh(module);
    result.lastState = view.capture().present ? view.capture().state : "";
    ReadRoom(host, result);
    if (!result.handedOver) {
        if (result.failure.empty()) {
            result.failure = UnfinishedFailure(user, simulated);
        }
        result.corners = view.capture().corners;
        result.roomClosed = view.capture().state == "Height" || view.capture().state == "Windoors";
    }
}

// The n-th photo is the n-th picture kept: the user keeps the next picture at each photo press.
int ValidPhotos(const std::vector<CapturedPhoto>& photos, const std::vector<FedPicture>& pictures) {
    JpegFrameCheck check;
    int valid = 0;
    for (size_t i = 0; i < photos.size() && i < pictures.size(); ++i) {
        std::ifstream file(photos[i].path, std::ios::binary);
        if (!file) {
            continue;
        }
        const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                               std::istreambuf_iterator<char>());
        const JpegFrameCheck::Frame frame = check.CheckBytes(bytes);
        if (frame.valid && frame.width == pictures[i].width && frame.height == pictures[i].height) {
            ++valid;
        }
    }
    return valid;
}

// Starts the module for a run; nullptr, with the failure and the module's lines in `result`,
// when it does not start.
orrin_module* StartModule(const orrin_options& options, SimHost& host, SimResult& result) {
    orrin_module* module = orrin_create(&options, &host.callbacks());
    if (module == nullptr) {
        result.failure = "the module did not start";
        result.moduleErrors = host.errors();
    }
    return module;
}

// The host's part at the start of each frame, in every mode: the transcript's clock, the first
// message on the second frame, the host's turn. The frame's time.
double HostTurn(orrin_module* module, std::int64_t frame, double frameSeconds,
                Transcript& transcript, SimHost& host) {
    const double now = static_cast<double>(frame) * frameSeconds;
    transcript.SetClock(frame, now);
    if (frame == 1) {
        host.SendFirstMessage(module);
    }
    host.Turn(module, now);
    return now;
}

// What every run reports of itself and of the host: the transcript, the frames run and the
// host's record of the module's lines, untranslated keys and help answers.
void ReadRunRecord(const Transcript& transcript, const SimHost& host, std::int64_t frames,
                   double simulated, SimResult& result) {
    result.transcript = transcript.ToJsonLines();
    result.frames = frames;
    result.simulatedSeconds = simulated;
    result.moduleErrors = host.errors();
    result.untranslatedKeys = host.untranslatedKeys();
    result.helpAnswers = host.helpAnswers();
}

double WallSecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

Simulation::Simulation(SimOptions options) : options_(std::move(options)) {}

SimResult Simulation::Run() {
    const auto wallStart = std::chrono::steady_clock::now();
    SimResult result;

    std::unique_ptr<TempDirectory> temporary;
    std::string dataDir = options_.dataDir;
    if (dataDir.empty()) {
        temporary = std::make_unique<TempDirectory>();
        dataDir = temporary->path();
    } else {
        std::error_code ignored;
        std::filesystem::create_directories(dataDir, ignored);
    }

    const Room& room = options_.room;
    if (room.corners.size() < 3) {
        result.failure = "the room has fewer than 3 corners";
        return result;
    }
    // The mode's configuration is a file of its own, beside the data directory rather than in
    // it; a recorded session keeps it beside the record, where its replay reads it again.
    std::string configText;
    std::string configPath;
    std::unique_ptr<TempDirectory> configDir;
    std::string error;
    if (!CaptureModes::ConfigText(options_.mode, configText, error)) {
        result.failure = error;
        return result;
    }
    if (!configText.empty()) {
        if (options_.recordPath.empty()) {
            configDir = std::make_unique<TempDirectory>();
            configPath = configDir->path() + kConfigFile;
        } else {
            configPath = options_.recordPath + kRecordConfigSuffix;
        }
        if (!OutputFile::Write(configPath, configText, error)) {
            result.failure = "the capture configuration could not be written: " + error;
            return result;
        }
    }

    if (options_.mode == CaptureMode::Sensor) {
        return RunSensor(dataDir, configPath, wallStart);
    }
    if (options_.mode == CaptureMode::Desktop) {
        return RunDesktop(dataDir, configPath, wallStart);
    }
    Noise noise(options_.noise, options_.seed);
    result.start = StartCorner::Choose(room);
    const CapturePlan plan(room, result.start.corner);
    Transcript transcript;
    transcript.SetDataDir(dataDir);
    SimHost host(transcript, SimAssets::EnglishTranslations());
    if (options_.mode == CaptureMode::Depth) {
        // A host on a device with a depth sensor says so once the capture is open.
        host.SetSessionConfig(R"({"Type":6,"IsLidarCompatible":true,"CanInsertObjects":false})");
    }
    DeviceCamera camera = options_.landscape ? DeviceCamera::Landscape() : DeviceCamera{};
    camera.imageWidth = options_.cameraImageWidth;
    camera.imageHeight = options_.cameraImageHeight;
    const bool depthSensor = CaptureModes::HasDepthSensor(options_.mode);
    SimDevice device(room, noise, options_.seed, camera,
                     {depthSensor, depthSensor && options_.depthEveryFrame});
    SimUser user(room, plan, noise, options_.mode);
    ModuleView view;

    const orrin_options moduleOptions = Options(dataDir, options_.seed, options_.recordPath,
                                                configPath, options_.landscape, depthSensor);
    // The recogniser reads the true room through the camera the device describes, on the
    // screen the module draws.
    const ScreenMapping mapping{camera.intrinsicsWidth, camera.intrinsicsHeight,
                                moduleOptions.screen_width, moduleOptions.screen_height};
    CornerRecogniser recogniser(
        room, options_.recogniserNoise.value_or(RecogniserNoise::Of(options_.noise)), options_.seed,
        mapping, options_.recogniserLatency);
    host.AttachRecogniser(&recogniser, dataDir);
    WindoorsRecogniser windoors(room,
                                options_.windoorsNoise.value_or(WindoorsNoise::Of(options_.noise)),
                                options_.seed, mapping, options_.windoorsLatency);
    host.AttachWindoorsRecogniser(&windoors, dataDir);
    user.SetView(mapping, camera.focal);
    orrin_module* module = StartModule(moduleOptions, host, result);
    if (module == nullptr) {
        return result;
    }
    if (options_.landscape) {
        orrin_screen(module, moduleOptions.screen_width, moduleOptions.screen_height,
                     ORRIN_ORIENTATION_LANDSCAPE_LEFT);
    }
    if (options_.started) {
        options_.started(module);
    }

    std::int64_t frame = 0;
    double now = 0.0;
    bool sessionStarted = false;
    while (!host.roomHandedOver() && !user.failed()) {
        now = HostTurn(module, frame, kFrameSeconds, transcript, host);
        if (!sessionStarted && frame >= 1 && ModuleView::SceneIndex(module) == 1) {
            device.StartSession(now);
            sessionStarted = true;
        }
        if (frame % kLookFrames == 0 && view.Refresh(module)) {
            host.Watch(view.capture(), now);
            user.Look(module, view, device, now);
        }
        device.Step(module, now, kFrameSeconds);
        orrin_frame(module, static_cast<float>(kFrameSeconds));
        ++frame;
        if (!AfterFrame(module, frame, user)) {
            break;
        }
    }
    const double simulated = static_cast<double>(frame) * kFrameSeconds;
    ReadArCaptureEnd(module, host, view, user, simulated, result);
    if (options_.finishing) {
        options_.finishing(module);
    }
    orrin_destroy(module);

    ReadRunRecord(transcript, host, frame, simulated, result);
    result.popupsClosed = user.popupsClosed();
    result.trackedAims = user.trackedAims();
    result.answeredHelpTypes = host.answeredHelpTypes();
    result.sessionConfigSent = host.sessionConfigSent();
    result.refusedFeedCalls = device.refusedCalls();
    result.cornersFromRecogniser = user.cornersFromRecogniser();
    result.handFallbacks = user.handFallbacks();
    result.wrongTakes = user.wrongTakes();
    result.cornersFromWalls = user.cornersFromWalls();
    result.imagesSent = device.imagesSent();
    result.cornerFrames = recogniser.framesSeen();
    result.reportsSent = recogniser.reportsSent();
    result.windoorsFrames = windoors.framesSeen();
    result.windoorsMisses = windoors.misses();
    result.windoorsWrongTypes = windoors.wrongTypes();
    result.detectionsAsked = user.detectionsAsked();
    result.itemsDrawn = user.itemsDrawn();
    result.strayItemsDeleted = user.strayItemsDeleted();
    result.takesPhotos = true;
    result.photoPictures = device.keptPictures();
    result.photosValid = ValidPhotos(result.photos, result.photoPictures);
    if (const ClassifiedPlaneTracker* classified = device.classifiedPlanes()) {
        result.wallPlanesReported = classified->wallsReported();
    }
    result.depthImagesSent = device.depthImagesSent();
    result.wallSeconds = WallSecondsSince(wallStart);
    return result;
}

// A sensor capture: the host tracks the camera and sends its pose, the user turns on one spot.
// The module's frame has the floor below the spot at its origin and the host's axes, so its
// corners are moved by the spot into the room's world for the metrics.
SimResult Simulation::RunSensor(const std::string& dataDir, const std::string& configPath,
                                std::chrono::steady_clock::time_point wallStart) {
    SimResult result;
    const Room& room = options_.room;
    const std::optional<Vec2> spot = SensorUser::ChooseSpot(room);
    if (!spot) {
        result.failure = "no spot of the room has every corner in view";
        return result;
    }
    result.sensorSpot = *spot;
    result.start = {0, true, 0};
    Noise noise(options_.noise, options_.seed);
    Transcript transcript;
    transcript.SetDataDir(dataDir);
    SimHost host(transcript, SimAssets::EnglishTranslations());
    const DeviceCamera camera;
    SensorDevice device(*spot, {room.start.x, room.start.z}, noise);
    SensorCaptureHost sensorHost(room, device, camera, dataDir);
    host.AttachSensorHost(&sensorHost);
    SensorUser user(room, *spot, noise, options_.sensorSlips);
    ModuleView view;

    const orrin_options moduleOptions =
        Options(dataDir, options_.seed, options_.recordPath, configPath, false, false);
    orrin_module* module = StartModule(moduleOptions, host, result);
    if (module == nullptr) {
        return result;
    }
    if (options_.started) {
        options_.started(module);
    }
    std::int64_t frame = 0;
    while (!host.roomHandedOver() && !user.failed()) {
        const double now = HostTurn(module, frame, kFrameSeconds, transcript, host);
        if (frame % kLookFrames == 0 && view.Refresh(module)) {
            user.Look(module, view, device, now);
        }
        device.Step(kFrameSeconds);
        sensorHost.Frame(module, now);
        orrin_frame(module, static_cast<float>(kFrameSeconds));
        ++frame;
        if (!AfterFrame(module, frame, user)) {
            break;
        }
    }
    const double simulated = static_cast<double>(frame) * kFrameSeconds;
    ReadRoom(host, result);
    const auto toWorld = [&](Vec3 p) { return room.ToWorld({p.x + spot->x, p.z + spot->z}, p.y); };
    for (CapturedCorner& corner : result.corners) {
        corner.position = toWorld(corner.position);
    }
    // The sensor capture hands over no height.
    result.roomHeight.reset();
    if (!result.handedOver && result.failure.empty()) {
        result.failure = UnfinishedFailure(user, simulated);
    }
    if (options_.finishing) {
        options_.finishing(module);
    }
    orrin_destroy(module);

    for (const SensorCornerCheck::Corner& corner : sensorHost.check().corners()) {
        result.trackedAims.push_back(toWorld(corner.position));
    }
    for (SensorCornerStatus status : sensorHost.statusesSent()) {
        result.sensorStatuses.push_back(static_cast<int>(status));
    }
    result.sensorFrames = sensorHost.frameFigures();
    result.sensorPictures = sensorHost.picturesSent();
    ReadRunRecord(transcript, host, frame, simulated, result);
    for (const std::string& error : sensorHost.errors()) {
        result.moduleErrors.push_back(error);
    }
    result.wallSeconds = WallSecondsSince(wallStart);
    return result;
}

// A capture on a desktop host: no AR framework, the module's own floor at y = 0 and its camera,
// which the user places above a spot of the room and turns, pointing with the mouse. The user's
// world is the AR capture's world of the room raised by the eye height, so that the floor is at
// y = 0; the corners are lowered by it again for the metrics.
SimResult Simulation::RunDesktop(const std::string& dataDir, const std::string& configPath,
                                 std::chrono::steady_clock::time_point wallStart) {
    SimResult result;
    const Room& room = options_.room;
    const std::optional<Vec2> spot = SensorUser::ChooseSpot(room);
    if (!spot) {
        result.failure = "no spot of the room has every corner in view";
        return result;
    }
    result.start = {0, true, 0};
    Transcript transcript;
    transcript.SetDataDir(dataDir);
    SimHost host(transcript, SimAssets::EnglishTranslations());
    DesktopUser user(room, *spot, options_.noise, options_.seed);
    ModuleView view;

    orrin_options moduleOptions =
        Options(dataDir, options_.seed, options_.recordPath, configPath, false, false);
    moduleOptions.desktop_substitutes = 1;
    orrin_module* module = StartModule(moduleOptions, host, result);
    if (module == nullptr) {
        return result;
    }
    if (options_.started) {
        options_.started(module);
    }
    std::int64_t frame = 0;
    while (!host.roomHandedOver() && !user.failed()) {
        const double now = HostTurn(module, frame, kFrameSeconds, transcript, host);
        if (frame % kLookFrames == 0 && view.Refresh(module)) {
            host.Watch(view.capture(), now);
            user.Look(module, view, now);
        }
        user.Feed(module);
        orrin_frame(module, static_cast<float>(kFrameSeconds));
        ++frame;
        if (!AfterFrame(module, frame, user)) {
            break;
        }
    }
    const double simulated = static_cast<double>(frame) * kFrameSeconds;
    ReadArCaptureEnd(module, host, view, user, simulated, result);
    if (options_.finishing) {
        options_.finishing(module);
    }
    orrin_destroy(module);

    const auto toWorld = [&](Vec3 p) { return Vec3{p.x, p.y - room.start.eye, p.z}; };
    for (CapturedCorner& corner : result.corners) {
        corner.position = toWorld(corner.position);
    }
    for (CapturedWallItem& item : result.wallItems) {
        item.start = toWorld(item.start);
        item.end = toWorld(item.end);
    }
    for (const Vec3& aim : user.trackedAims()) {
        result.trackedAims.push_back(toWorld(aim));
    }
    ReadRunRecord(transcript, host, frame, simulated, result);
    result.answeredHelpTypes = host.answeredHelpTypes();
    result.wallSeconds = WallSecondsSince(wallStart);
    return result;
}

}  // namespace orrin::sim
