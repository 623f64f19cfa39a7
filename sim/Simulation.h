#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orrin/orrin.h"

#include "sim/CaptureMode.h"
#include "sim/CornerRecogniser.h"
#include "sim/Noise.h"
#include "sim/Room.h"
#include "sim/RoomResult.h"
#include "sim/SensorFrameFigures.h"
#include "sim/SensorUser.h"
#include "sim/SimDevice.h"
#include "sim/StartCorner.h"
#include "sim/Vec2.h"
#include "sim/Vec3.h"
#include "sim/WindoorsRecogniser.h"

struct orrin_module;

namespace orrin::sim {

struct SimProgress {
    std::string doing;
    std::int64_t frames = 0;
    double simulatedSeconds = 0.0;
};

// A frame just run, as a tool watching the capture sees it.
struct SimFrame {
    std::int64_t frame = 0;  // frames run so far, this one included
    double simulatedSeconds = 0.0;
    int presses = 0;  // the user's presses the module took so far
    std::string_view lastPressed;
};

struct SimOptions {
    Room room;
    std::uint64_t seed = 1;
    NoiseLevel noise = NoiseLevel::Default;
    CaptureMode mode = CaptureMode::Hand;
    // A landscape screen (1920x1080, the camera's picture 1920x1440) instead of a portrait one.
    bool landscape = false;
    // The CPU image the device sends when the module wants one (NV21; benchmarks use 1920x1440).
    int32_t cameraImageWidth = 640;
    int32_t cameraImageHeight = 480;
    // Depth mode: a depth image with every frame, whether the module asks for one or not.
    bool depthEveryFrame = false;
    // The recogniser's answer comes this long after the frame; its noise is the run's level's
    // unless given here.
    double recogniserLatency = CornerRecogniser::kLatencySeconds;
    std::optional<RecogniserNoise> recogniserNoise;
    // The same for the doors-and-windows recogniser.
    double windoorsLatency = WindoorsRecogniser::kLatencySeconds;
    std::optional<WindoorsNoise> windoorsNoise;
    // The module's data directory; empty: a fresh temporary one, removed after the run.
    std::string dataDir;
    // Where the module records the session (orrin-replay runs it again); empty: not recorded.
    // The capture configuration it reads is kept beside it, in this path + ".capture_config.json".
    std::string recordPath;
    // Called every kProgressFrames frames.
    std::function<void(const SimProgress&)> progress;
    // Called after each frame with the module, before the next call on it (to draw the frame).
    std::function<void(orrin_module*, const SimFrame&)> afterFrame;
    // Sensor mode: the slips the user makes and mends on the way.
    std::vector<SensorSlipAt> sensorSlips;
    double maxSimulatedSeconds = 900.0;
    // Called with the module once it is made, before its first frame, and once more right
    // before it is destroyed: tests reach inside the module there.
    std::function<void(orrin_module*)> started;
    std::function<void(orrin_module*)> finishing;

    static constexpr std::int64_t kProgressFrames = 120;
};

struct SimResult {
    // A room was handed over through "closeRoom" (not the empty text of a capture left early).
    bool handedOver = false;
    // Why not, when not.
    std::string failure;
    std::string roomJson;
    std::string transcript;  // JSON lines
    // The captured room: read from the room JSON, or, without one, the corners the capture
    // held when it stopped.
    std::vector<CapturedCorner> corners;
    std::optional<double> roomHeight;
    // The wall items handed over.
    std::vector<CapturedWallItem> wallItems;
    bool roomClosed = false;
    // The room corner the user began the loop at.
    StartChoice start;
    // What a module that snaps and closes nothing would have placed: for each corner added, the
    // point the user's aim reached on the tracked floor at the press (the module's world).
    std::vector<Vec3> trackedAims;
    std::int64_t frames = 0;
    double simulatedSeconds = 0.0;
    double wallSeconds = 0.0;
    // What else the run showed.
    std::vector<std::string> popupsClosed;
    std::vector<std::string> moduleErrors;
    std::vector<std::string> untranslatedKeys;
    int helpAnswers = 0;
    // The helps the host answered, by type, in order.
    std::vector<std::string> answeredHelpTypes;
    // Sensor mode: the statuses the host answered the presses with, in order; the JPEG frames
    // it received; the device camera pictures it fed; the spot the user stood at (room
    // coordinates). The corners and tracked aims are moved from the sensor capture's frame
    // (the floor below the spot at its origin) into the AR capture's world of the room (its
    // start pose at the origin), where the metrics compare them with the true room.
    std::vector<int> sensorStatuses;
    std::optional<SensorFrameFigures> sensorFrames;
    int sensorPictures = 0;
    Vec2 sensorSpot;
    // Depth mode: the host's session configuration (type 6) went to the open capture.
    bool sessionConfigSent = false;
    int refusedFeedCalls = 0;
    std::string lastState;  // the capture's state when the run ended
    // Circle mode: the corners the module took from the recogniser's detected corners (the
    // user's automatic takes it accepted), and how often the user fell back to adding a corner
    // by hand.
    int cornersFromRecogniser = 0;
    int handFallbacks = 0;
    // Depth mode: the corners the module made from the walls the user confirmed.
    int cornersFromWalls = 0;
    int wrongTakes = 0;  // automatic takes of another corner than the one aimed at, undone
    // The CPU images the device sent, the corner frames the host received and the reports it
    // answered them with.
    int imagesSent = 0;
    int cornerFrames = 0;
    int reportsSent = 0;
    // The doors-and-windows step: the frames the host received, and how many of its answers
    // found nothing or named a wrong type; the openings the user asked the recogniser for and
    // those drawn by hand.
    int windoorsFrames = 0;
    int windoorsMisses = 0;
    int windoorsWrongTypes = 0;
    int detectionsAsked = 0;
    int itemsDrawn = 0;
    int strayItemsDeleted = 0;
    // The photos handed over with the room; the pictures the device fed for the photos the user
    // took, with their poses, in order; and the photos whose file was in the data directory
    // (checked before a temporary one is removed) and decoded as a JPEG of its picture's size.
    // Only the AR captures take photos (not the sensor capture).
    bool takesPhotos = false;
    std::vector<CapturedPhoto> photos;
    std::vector<FedPicture> photoPictures;
    int photosValid = 0;
    // Depth mode: the walls the device classified and reported, and the depth images it sent.
    int wallPlanesReported = 0;
    int depthImagesSent = 0;
};

// One whole capture of a room, by hand, in circle mode or on a device with a depth sensor: the
// module started through the C interface with the run's seed, the simulated host, device and user,
// and the frame loop at 60 Hz until the room is handed over or the user cannot go on.
class Simulation {
public:
    explicit Simulation(SimOptions options);
    SimResult Run();

    static constexpr double kFrameSeconds = 1.0 / 60.0;

private:
    SimResult RunSensor(const std::string& dataDir, const std::string& configPath,
                        std::chrono::steady_clock::time_point wallStart);
    SimResult RunDesktop(const std::string& dataDir, const std::string& configPath,
                         std::chrono::steady_clock::time_point wallStart);
    // After each frame, in every mode: the watchers' reports. False once the run has gone on
    // longer than it may.
    template <typename User>
    bool AfterFrame(orrin_module* module, int64_t frame, const User& user) const {
        const double simulated = static_cast<double>(frame) * kFrameSeconds;
        if (options_.afterFrame) {
            options_.afterFrame(module, {frame, simulated, user.presses(), user.lastPressed()});
        }
        if (options_.progress && frame % SimOptions::kProgressFrames == 0) {
            options_.progress({user.Doing(), frame, simulated});
        }
        return simulated <= options_.maxSimulatedSeconds;
    }

    SimOptions options_;
};

}  // namespace orrin::sim
