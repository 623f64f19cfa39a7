#include "sim/BenchSummary.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace orrin::sim {

namespace {

std::string Centimetres(const std::vector<double>& errors, bool largest) {
    if (errors.empty()) {
        return "n/a";
    }
    const double value = largest ? *std::max_element(errors.begin(), errors.end())
                                 : std::accumulate(errors.begin(), errors.end(), 0.0) /
                                       static_cast<double>(errors.size());
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value * 100.0);
    return text;
}

std::string Padded(const std::string& text, size_t width, bool right) {
    const std::string padding(width > text.size() ? width - text.size() : 0, ' ');
    return right ? padding + text : text + padding;
}

}  // namespace

void BenchSummary::Add(const CaptureRecord& record) {
    if (!record.metrics) {
        refused_.push_back(record.reason);
        return;
    }
    auto row = std::find_if(rows_.begin(), rows_.end(), [&](const Row& r) {
        return r.room == record.room && r.mode == record.mode && r.noise == record.noise;
    });
    if (row == rows_.end()) {
        rows_.push_back({record.room, record.mode, record.noise, 0, 0, {}, {}});
        row = rows_.end() - 1;
    }
    Accumulate(*row, record);
    Accumulate(all_, record);
}

void BenchSummary::Accumulate(Row& row, const CaptureRecord& record) {
    ++row.runs;
    row.failed += record.handedOver() ? 0 : 1;
    const MetricsReport& m = *record.metrics;
    row.cornerErrors.insert(row.cornerErrors.end(), m.cornerErrors.begin(), m.cornerErrors.end());
    row.floorErrors.insert(row.floorErrors.end(), m.floorErrors.begin(), m.floorErrors.end());
}

std::string BenchSummary::Line(const Row& row, size_t roomWidth, size_t modeWidth) {
    return Padded(row.room, roomWidth, false) + "  " + Padded(row.mode, modeWidth, false) + "  " +
           Padded(row.noise, 8, false) + Padded(std::to_string(row.runs), 5, true) +
           Padded(std::to_string(row.failed), 8, true) +
           Padded(Centimetres(row.cornerErrors, false), 10, true) +
           Padded(Centimetres(row.cornerErrors, true), 9, true) +
           Padded(Centimetres(row.floorErrors, false), 10, true) +
           Padded(Centimetres(row.floorErrors, true), 9, true) + "\n";
}

std::string BenchSummary::Table() const {
    size_t roomWidth = 4;
    // The mode's column is as wide as the longest mode shown, at least six.
    size_t modeWidth = 6;
    for (const Row& row : rows_) {
        roomWidth = std::max(roomWidth, row.room.size());
        modeWidth = std::max(modeWidth, row.mode.size());
    }
    const std::string wider(modeWidth - 6, ' ');
    std::string table = Padded("room", roomWidth, false) + "  mode    " + wider +
                        "noise     runs  failed" + "  corner error cm   noise floor cm\n" +
                        Padded("", roomWidth, false) + wider +
                        "                                  mean      max      mean      max\n";
    for (const Row& row : rows_) {
        table += Line(row, roomWidth, modeWidth);
    }
    table += Line(all_, roomWidth, modeWidth);
    for (const std::string& reason : refused_) {
        table += "refused: " + reason + "\n";
    }
    return table;
}

}  // namespace orrin::sim
