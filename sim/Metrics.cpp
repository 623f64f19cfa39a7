#include "sim/Metrics.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <numeric>
#include <utility>

#include "sim/Polygon.h"

namespace orrin::sim {

namespace {

// Height is left out, so an error in the found floor level does not count as a corner error.
double FloorDistance(Vec3 a, Vec3 b) {
    return (a - b).HorizontalLength();
}

std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Hundredths of a centimetre; a value that rounds to zero reads 0.00, never -0.00.
std::string Centimetres(double metres) {
    // The sign is tested after rounding: -0.00004 m is -0.004 cm, which prints as "-0.00" and is
    // replaced.
    std::string text = Format("%.2f", metres * 100.0);
    return text == "-0.00" ? "0.00" : text;
}

double Mean(const std::vector<double>& values) {
    return values.empty() ? 0.0
                          : std::accumulate(values.begin(), values.end(), 0.0) /
                                static_cast<double>(values.size());
}

double Largest(const std::vector<double>& values) {
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

std::string MeanAndMax(const std::vector<double>& values) {
    return values.empty() ? "n/a"
                          : "mean " + Centimetres(Mean(values)) + " cm max " +
                                Centimetres(Largest(values)) + " cm";
}

// Each point's floor distance to the expected corner it stands for: the one at its place in
// order when all are there, else the nearest.
std::vector<double> Errors(const Room& room, const std::vector<ExpectedCorner>& expected,
                           const std::vector<Vec3>& points) {
    std::vector<double> errors;
    const bool inOrder = points.size() == expected.size();
    for (size_t i = 0; i < points.size(); ++i) {
        if (inOrder) {
            errors.push_back(FloorDistance(points[i], room.ToWorld(expected[i].position, 0.0)));
            continue;
        }
        double nearest = std::numeric_limits<double>::infinity();
        for (const ExpectedCorner& corner : expected) {
            nearest =
                std::min(nearest, FloorDistance(points[i], room.ToWorld(corner.position, 0.0)));
        }
        errors.push_back(nearest);
    }
    return errors;
}

MetricsReport MeasureFrom(const Room& room, int startCorner,
                          const std::vector<CapturedCorner>& corners,
                          const std::vector<Vec3>& trackedAims, std::optional<double> roomHeight) {
    MetricsReport report;
    const std::vector<ExpectedCorner> expected = room.ExpectedCorners(startCorner);
    report.startCorner = startCorner;
    report.expectedCorners = expected.size();
    report.capturedCorners = corners.size();
    std::vector<Vec3> positions;
    for (const CapturedCorner& corner : corners) {
        positions.push_back(corner.position);
    }
    report.cornerErrors = Errors(room, expected, positions);
    report.floorErrors = Errors(room, expected, trackedAims);
    if (corners.size() == expected.size()) {
        for (size_t i = 0; i < corners.size(); ++i) {
            if (corners[i].isStartingDoor != expected[i].isStartingDoor ||
                corners[i].isEndingDoor != expected[i].isEndingDoor) {
                ++report.doorFlagErrors;
            }
        }
    }
    if (roomHeight) {
        report.heightError = *roomHeight - room.height;
    }
    return report;
}

// The room file's type of an item as the room JSON numbers it; a door counts in either door
// type (the door category's symbols make a double door a door).
bool TypeMatches(OpeningKind kind, int type) {
    switch (kind) {
        case OpeningKind::Door:
        case OpeningKind::DoubleDoor:
            return type == 0 || type == 1;
        case OpeningKind::Window:
            return type == 2;
        case OpeningKind::Outlet:
            return type == 3;
        case OpeningKind::Heater:
            return type == 4;
    }
    return false;
}

// The wall nearest a point of the room, along the floor.
int NearestWall(const Room& room, Vec2 point) {
    int best = 0;
    double nearest = std::numeric_limits<double>::infinity();
    for (int wall = 0; wall < room.WallCount(); ++wall) {
        const double distance =
            Polygon::DistanceToSegment(point, room.WallStart(wall), room.WallEnd(wall));
        if (distance < nearest) {
            nearest = distance;
            best = wall;
        }
    }
    return best;
}

Vec3 Midpoint(Vec3 a, Vec3 b) {
    return (a + b) * 0.5;
}

// The two corner errors of an item against an opening: the item's two corners paired with two
// opposite corners of the opening, whichever diagonal and order fits best.
std::pair<double, double> CornerErrors(const Room& room, const Opening& opening,
                                       const CapturedWallItem& item) {
    const Vec3 near = room.ToWorld(room.PointOnWall(opening.wall, opening.offset), 0.0);
    const Vec3 far =
        room.ToWorld(room.PointOnWall(opening.wall, opening.offset + opening.width), 0.0);
    const Vec3 up{0.0, 1.0, 0.0};
    const Vec3 diagonals[2][2] = {{near + up * opening.top, far + up * opening.bottom},
                                  {near + up * opening.bottom, far + up * opening.top}};
    std::pair<double, double> best{std::numeric_limits<double>::infinity(), 0.0};
    for (const auto& diagonal : diagonals) {
        for (int order = 0; order < 2; ++order) {
            const double a = (item.start - diagonal[order]).Length();
            const double b = (item.end - diagonal[1 - order]).Length();
            if (a + b < best.first + best.second) {
                best = {a, b};
            }
        }
    }
    return best;
}

}  // namespace

void Metrics::MeasureWallItems(const Room& room, const std::vector<CapturedWallItem>& items,
                               MetricsReport& report) {
    report.wallItemsExpected = room.openings.size();
    std::vector<int> walls;
    for (const CapturedWallItem& item : items) {
        walls.push_back(NearestWall(room, room.FromWorld(Midpoint(item.start, item.end))));
        report.wallItemsUnconfirmed += item.confirmed ? 0 : 1;
    }
    std::vector<bool> taken(items.size(), false);
    for (const Opening& opening : room.openings) {
        const Vec2 middle = room.PointOnWall(opening.wall, opening.offset + opening.width / 2.0);
        const Vec3 centre = room.ToWorld(middle, (opening.bottom + opening.top) / 2.0);
        size_t best = items.size();
        double nearest = kWallItemReach;
        for (size_t i = 0; i < items.size(); ++i) {
            const double distance = (Midpoint(items[i].start, items[i].end) - centre).Length();
            if (!taken[i] && walls[i] == opening.wall && distance <= nearest) {
                nearest = distance;
                best = i;
            }
        }
        if (best == items.size()) {
            continue;
        }
        taken[best] = true;
        const CapturedWallItem& item = items[best];
        ++report.wallItemsFound;
        report.wallItemsTypeRight += TypeMatches(opening.kind, item.type) ? 1 : 0;
        ++(item.manuallyMade ? report.wallItemsDrawn : report.wallItemsDetected);
        const auto [a, b] = CornerErrors(room, opening, item);
        report.wallItemErrors.push_back(a);
        report.wallItemErrors.push_back(b);
    }
}

double MetricsReport::WallItemMeanError() const {
    return Mean(wallItemErrors);
}

double MetricsReport::WallItemMaxError() const {
    return Largest(wallItemErrors);
}

double MetricsReport::MeanError() const {
    return Mean(cornerErrors);
}

double MetricsReport::MaxError() const {
    return Largest(cornerErrors);
}

double MetricsReport::FloorMeanError() const {
    return Mean(floorErrors);
}

double MetricsReport::FloorMaxError() const {
    return Largest(floorErrors);
}

double MetricsReport::FramesPerSecond() const {
    // A run with no measured wall time reports a rate of 0 and avoids a division by zero.
    return wallSeconds > 0.0 ? static_cast<double>(frames) / wallSeconds : 0.0;
}

double MetricsReport::RealTimeRatio() const {
    return wallSeconds > 0.0 ? simulatedSeconds / wallSeconds : 0.0;
}

MetricsReport Metrics::Measure(const Room& room, const SimResult& result) {
    MetricsReport report = MeasureFrom(room, result.start.corner, result.corners,
                                       result.trackedAims, result.roomHeight);
    report.frames = result.frames;
    report.simulatedSeconds = result.simulatedSeconds;
    report.wallSeconds = result.wallSeconds;
    report.cornersFromRecogniser = result.cornersFromRecogniser;
    report.cornersFromWalls = result.cornersFromWalls;
    report.sensorFrames = result.sensorFrames;
    if (result.takesPhotos) {
        report.photos = static_cast<int>(result.photos.size());
        report.photosValid = result.photosValid;
    }
    MeasureWallItems(room, result.wallItems, report);
    return report;
}

MetricsReport Metrics::Measure(const Room& room, const std::vector<CapturedCorner>& corners,
                               std::optional<double> roomHeight, std::int64_t frames,
                               double simulatedSeconds, double wallSeconds) {
    MetricsReport report = MeasureFrom(room, 0, corners, {}, roomHeight);
    MeasureWallItems(room, {}, report);
    report.frames = frames;
    report.simulatedSeconds = simulatedSeconds;
    report.wallSeconds = wallSeconds;
    return report;
}

std::string Metrics::Line(const MetricsReport& report) {
    std::string line = "corners " + std::to_string(report.capturedCorners) + "/" +
                       std::to_string(report.expectedCorners) + ", corner error ";
    line += MeanAndMax(report.cornerErrors);
    if (report.doorFlagErrors > 0) {
        line += ", " + std::to_string(report.doorFlagErrors) + " with wrong door flags";
    }
    line += ", height error ";
    line += report.heightError ? Centimetres(*report.heightError) + " cm" : "n/a";
    line += ", " + std::to_string(report.frames) + " frames, " +
            Format("%.1f", report.simulatedSeconds) + " s simulated, " +
            Format("%.3f", report.wallSeconds) + " s wall, " +
            Format("%.0f", report.FramesPerSecond()) + " frames/s (" +
            Format("%.0f", report.RealTimeRatio()) + "x real time)";
    line += ", noise floor " + MeanAndMax(report.floorErrors) + ", start corner " +
            std::to_string(report.startCorner);
    line += ", corners from recogniser " + std::to_string(report.cornersFromRecogniser) +
            ", corners from walls " + std::to_string(report.cornersFromWalls);
    line += ", wall items " + std::to_string(report.wallItemsFound) + "/" +
            std::to_string(report.wallItemsExpected) + " (" +
            std::to_string(report.wallItemsTypeRight) + " type right, " +
            std::to_string(report.wallItemsDetected) + " detected, " +
            std::to_string(report.wallItemsDrawn) + " drawn), wall item error ";
    line += report.wallItemErrors.empty()
                ? "n/a"
                : "mean " + Centimetres(report.WallItemMeanError()) + " cm";
    if (report.sensorFrames) {
        const SensorFrameFigures& frames = *report.sensorFrames;
        line += ", sensor frames " + std::to_string(frames.frames) + " (interval min " +
                Format("%.3f", frames.intervalMin) + " s mean " +
                Format("%.3f", frames.intervalMean) + " s, " + std::to_string(frames.invalid) +
                " invalid)";
    }
    if (report.photos) {
        line += ", photos " + std::to_string(*report.photos) + " (" +
                std::to_string(report.photosValid.value_or(0)) + " valid)";
    }
    return line;
}

}  // namespace orrin::sim
