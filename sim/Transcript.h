#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "orrin/orrin.h"

namespace orrin::sim {

// One argument of a host call, copied out of the callback.
struct TranscriptValue {
    orrin_value_kind kind = ORRIN_VALUE_NULL;
    std::string text;
    std::int32_t integer = 0;
    bool boolean = false;
};

// One thing the module asked of the host: a host call, or a vibration.
struct TranscriptEntry {
    std::int64_t frame = 0;
    double time = 0.0;  // simulated seconds
    std::string method;
    std::vector<TranscriptValue> args;
    bool isVibration = false;
    std::int64_t milliseconds = 0;
};

// Every host call of a run, in order, with its arguments and the simulated moment it came.
// Written as JSON lines, one entry a line:
//   {"frame":12,"time":0.2,"call":"sendAnalyticsEvent","args":["OrrinCapture::RoomClosed"]}
//   {"frame":12,"time":0.2,"vibrate":50}
class Transcript {
public:
    // The moment the next entries happen at: the frame about to run and its start time.
    void SetClock(std::int64_t frame, double time);
    // Texts that mention this directory show "$DATA_DIR" instead, so that runs in different
    // directories give the same transcript.
    void SetDataDir(std::string path);

    void RecordCall(const char* method, const orrin_value* args, std::int32_t argc);
    void RecordVibration(std::int64_t milliseconds);

    const std::vector<TranscriptEntry>& entries() const { return entries_; }
    std::vector<const TranscriptEntry*> CallsTo(std::string_view method) const;
    std::string ToJsonLines() const;

private:
    std::string WithoutDataDir(std::string text) const;

    std::vector<TranscriptEntry> entries_;
    std::int64_t frame_ = 0;
    double time_ = 0.0;
    std::string dataDir_;
};

}  // namespace orrin::sim
