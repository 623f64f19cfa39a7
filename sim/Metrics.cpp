/*
 * Scores a finished capture against the true room and words the score as one line of text. Measure
 * moves the expected corners into world space, pairs them with the captured ones and stores raw
 * errors in metres along with the run's counts and times. The averages, maxima and rates are
 * worked out from those fields on request, and Line converts errors to centimetres only when
 * printing.
 */
#include "sim/Metrics.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <numeric>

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

}  // namespace

double MetricsReport::MeanError() const {
    return cornerErrors.empty() ? 0.0
                                : std::accumulate(cornerErrors.begin(), cornerErrors.end(), 0.0) /
                                      static_cast<double>(cornerErrors.size());
}

double MetricsReport::MaxError() const {
    return cornerErrors.empty() ? 0.0 : *std::max_element(cornerErrors.begin(), cornerErrors.end());
}

double MetricsReport::FramesPerSecond() const {
    // A run with no measured wall time reports a rate of 0 and avoids a division by zero.
    return wallSeconds > 0.0 ? static_cast<double>(frames) / wallSeconds : 0.0;
}

double MetricsReport::RealTimeRatio() const {
    return wallSeconds > 0.0 ? simulatedSeconds / wallSeconds : 0.0;
}

MetricsReport Metrics::Measure(const Room& room, const std::vector<CapturedCorner>& corners,
                               std::optional<double> roomHeight, std::int64_t frames,
                               double simulatedSeconds, double wallSeconds) {
    MetricsReport report;
    const std::vector<ExpectedCorner> expected = room.ExpectedCorners();
    report.expectedCorners = expected.size();
    report.capturedCorners = corners.size();
    // Equal counts are taken to mean that index i is the same corner on both sides. With 7
    // captured of 8, one gap would shift each later pair, so distance decides the pairing instead.
    const bool inOrder = corners.size() == expected.size();
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vec3 captured = corners[i].position;
        if (inOrder) {
            // The expected corner is moved into world space because captured positions are
            // compared there; the 0.0 height has no effect on a floor distance.
            report.cornerErrors.push_back(
                FloorDistance(captured, room.ToWorld(expected[i].position, 0.0)));
            // Flags are compared only for pairs made by order, so doorFlagErrors stays 0 when the
            // counts differ.
            if (corners[i].isStartingDoor != expected[i].isStartingDoor ||
                corners[i].isEndingDoor != expected[i].isEndingDoor) {
                ++report.doorFlagErrors;
            }
            continue;
        }
        // Several captured corners may choose the same expected one, and an expected corner nobody
        // captured adds no error here; it shows only in the two counts. With no expected corners
        // the error stays infinite.
        double nearest = std::numeric_limits<double>::infinity();
        for (const ExpectedCorner& corner : expected) {
            nearest =
                std::min(nearest, FloorDistance(captured, room.ToWorld(corner.position, 0.0)));
        }
        report.cornerErrors.push_back(nearest);
    }
    if (roomHeight) {
        // Signed, unlike the corner errors: a room captured as 2.48 m that is really 2.50 m gives
        // -0.02, printed as -2.00 cm. Without a captured height the field stays empty and prints
        // as n/a.
        report.heightError = *roomHeight - room.height;
    }
    report.frames = frames;
    report.simulatedSeconds = simulatedSeconds;
    report.wallSeconds = wallSeconds;
    return report;
}

std::string Metrics::Line(const MetricsReport& report) {
    std::string line = "corners " + std::to_string(report.capturedCorners) + "/" +
                       std::to_string(report.expectedCorners) + ", corner error ";
    line += report.cornerErrors.empty() ? "n/a"
                                        : "mean " + Centimetres(report.MeanError()) + " cm max " +
                                              Centimetres(report.MaxError()) + " cm";
    // The clause appears only when something is wrong, so a line without it means no flag mismatch
    // was counted.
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
    return line;
}

}  // namespace orrin::sim
