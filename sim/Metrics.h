#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim/Room.h"
#include "sim/RoomResult.h"
#include "sim/SensorFrameFigures.h"
#include "sim/Simulation.h"

namespace orrin::sim {

// How a capture compares with the true room, and what it cost.
struct MetricsReport {
    size_t expectedCorners = 0;
    size_t capturedCorners = 0;
    // Along the floor, between each captured corner and the expected corner it stands for;
    // empty without corners.
    std::vector<double> cornerErrors;  // metres
    // Corners compared in order whose door flags differ from the expected ones.
    int doorFlagErrors = 0;
    std::optional<double> heightError;  // metres, captured minus true
    // The noise floor: the same comparison for the points the user's aim reached on the tracked
    // floor at each press — the tracking's and the user's share of the corner error.
    std::vector<double> floorErrors;  // metres
    int startCorner = 0;
    std::int64_t frames = 0;
    double simulatedSeconds = 0.0;
    double wallSeconds = 0.0;
    // How many of the corners handed over the module took from the recogniser's detected
    // corners (circle mode; 0 by hand).
    int cornersFromRecogniser = 0;
    // How many the module made from the walls the user confirmed (depth mode; 0 otherwise).
    int cornersFromWalls = 0;
    // The doors-and-windows step: the true openings, those a handed-over wall item stands for
    // (the nearest on the same wall), those whose item has the right type, and how the matched
    // items came (asked of the recogniser, or drawn by hand). Each matched item's two corners
    // against the opening's (metres), and the handed-over items left unconfirmed.
    size_t wallItemsExpected = 0;
    size_t wallItemsFound = 0;
    size_t wallItemsTypeRight = 0;
    size_t wallItemsDetected = 0;
    size_t wallItemsDrawn = 0;
    std::vector<double> wallItemErrors;  // metres, two per matched item
    size_t wallItemsUnconfirmed = 0;
    // Sensor mode: the JPEG frames the host received.
    std::optional<SensorFrameFigures> sensorFrames;
    // The other modes: the photos handed over with the room, and those whose file decoded as a
    // JPEG of the size of the picture fed for it.
    std::optional<int> photos;
    std::optional<int> photosValid;

    double MeanError() const;
    double MaxError() const;
    double FloorMeanError() const;
    double FloorMaxError() const;
    double WallItemMeanError() const;
    double WallItemMaxError() const;
    double FramesPerSecond() const;
    // Simulated seconds per wall-clock second.
    double RealTimeRatio() const;
};

class Metrics {
public:
    // A wall item whose middle is farther than this from an opening's does not stand for it.
    static constexpr double kWallItemReach = 0.5;

    // Corners are compared in order, from the run's first corner, when there are as many as
    // expected (the user marks them in order); otherwise each captured corner with the nearest
    // expected one. The tracked aims are matched the same way.
    static MetricsReport Measure(const Room& room, const SimResult& result);
    // A capture begun at corner 0, without tracked aims.
    static MetricsReport Measure(const Room& room, const std::vector<CapturedCorner>& corners,
                                 std::optional<double> roomHeight, std::int64_t frames,
                                 double simulatedSeconds, double wallSeconds);
    // The one metrics line:
    //   corners 8/8, corner error mean 0.31 cm max 0.74 cm, height error -0.20 cm, 3012 frames,
    //   50.2 s simulated, 0.041 s wall, 73463 frames/s (1224x real time), noise floor mean
    //   0.25 cm max 0.61 cm, start corner 0, corners from recogniser 0, corners from walls 0, wall
    //   items 5/5 (5 type right, 4 detected, 1 drawn), wall item error mean 0.42 cm
    // and in sensor mode also ", sensor frames 42 (interval min 1.017 s mean 1.017 s, 0
    // invalid)", in the other modes ", photos 1 (1 valid)".
    static std::string Line(const MetricsReport& report);
    // Matches the true openings with the wall items handed over (the module's world).
    static void MeasureWallItems(const Room& room, const std::vector<CapturedWallItem>& items,
                                 MetricsReport& report);
};

}  // namespace orrin::sim
