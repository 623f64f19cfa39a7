#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "orrin/orrin.h"
#include "orrin_replay/ReplayFile.h"
#include "sim/TempDirectory.h"
#include "sim/Transcript.h"

namespace orrin::replay {

// What the module did when the record was run into it, as the simulator reports a capture.
struct ReplayResult {
    // "closeRoom" was called; roomJson is its text (empty for a capture left early).
    bool roomHandedOver = false;
    std::string roomJson;
    std::string transcript;  // the host calls as JSON lines, in the simulator's format
    std::vector<std::string> moduleErrors;
    std::int64_t frames = 0;
};

// Runs a session record into a fresh module: the recorded options, with a fresh data directory
// and the worker jobs of each frame finished within it so the host calls land on the frames they
// landed on, then every call in order. The host it gives the module answers nothing (its answers
// are calls in the record) and keeps the simulator's transcript: each host call stamped with the
// frames run before it and the host's clock.
class ReplaySession {
public:
    ReplaySession();
    ReplaySession(const ReplaySession&) = delete;
    ReplaySession& operator=(const ReplaySession&) = delete;
    ~ReplaySession();

    // False with the reason when a record does not decode or the module does not start.
    bool Run(const ReplayFile& file, ReplayResult& result, std::string& error);

private:
    static void OnCall(void* user, const char* method, const orrin_value* args, int32_t argc);
    static void OnLog(void* user, int32_t level, const char* line);
    static void OnVibrate(void* user, int64_t milliseconds);

    bool Create(const ReplayRecord& record, std::string& error);
    bool Play(std::size_t index, const ReplayRecord& record, std::string& error);
    void Advance(float deltaSeconds);
    double Now() const;

    sim::TempDirectory dataDir_;
    sim::Transcript transcript_;
    orrin_module* module_ = nullptr;
    ReplayResult* result_ = nullptr;
    // The host's clock: frames run, and the frames and start of the stretch run at one period.
    std::int64_t frames_ = 0;
    float period_ = -1.0f;
    double exactPeriod_ = 0.0;
    double stretchStart_ = 0.0;
    std::int64_t stretchFrames_ = 0;
};

}  // namespace orrin::replay
