#include "sim/Metrics.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <numeric>

namespace orrin::sim {

namespace {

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

}  // namespace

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
    return report;
}

MetricsReport Metrics::Measure(const Room& room, const std::vector<CapturedCorner>& corners,
                               std::optional<double> roomHeight, std::int64_t frames,
                               double simulatedSeconds, double wallSeconds) {
    MetricsReport report = MeasureFrom(room, 0, corners, {}, roomHeight);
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
    line += ", corners from recogniser " + std::to_string(report.cornersFromRecogniser);
    return line;
}

}  // namespace orrin::sim
