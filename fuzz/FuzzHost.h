#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Oracle.h"
#include "orrin/orrin.h"

namespace orrin::fuzz {

// The host every fuzz target drives: a fresh module per input in a data directory emptied
// first, so an input replays alone exactly as it ran in a campaign. Every call goes through
// Call(), which counts the error lines it wrote and hands the status to the oracle; every
// room the module hands over is checked too.
class FuzzHost {
public:
    // Bits of `options`: 1 development build, 2 depth sensor, 4 coaching overlay. `desktop`: the
    // module runs with its desktop substitutes for the AR framework.
    explicit FuzzHost(uint8_t options, bool desktop = false);
    FuzzHost(const FuzzHost&) = delete;
    FuzzHost& operator=(const FuzzHost&) = delete;
    ~FuzzHost();

    orrin_module* module() const { return module_; }
    bool started() const { return module_ != nullptr; }
    // The capture has handed its room (or its empty result) to the host.
    bool roomClosed() const { return roomClosed_; }

    template <class F>
    int32_t Call(const char* name, F&& call) {
        const int before = errorLines_;
        const int32_t status = call();
        Oracle::CheckStatus(name, status, errorLines_ - before);
        return status;
    }

    int32_t Send(const char* object, const char* operation, const std::string& text);
    int32_t Frame(float delta);
    int32_t Frames(int count, float delta = 1.0f / 60.0f);
    int32_t Press(const char* object);
    // What the module wants with the next camera frame, as a host asks before feeding it.
    int32_t Wanted();
    // The answer to `query`, or "" when it was refused.
    std::string Inspect(const char* query);
    // Every query of the header once, so each snapshot is taken in the state the input left.
    void InspectEverything();

    static constexpr int kScreenWidth = 1080;
    static constexpr int kScreenHeight = 1920;

private:
    static const std::string& DataDir();
    static void OnCall(void* user, const char* method, const orrin_value* args, int32_t argc);
    static void OnLog(void* user, int32_t level, const char* line);

    orrin_module* module_ = nullptr;
    int errorLines_ = 0;
    bool roomClosed_ = false;
};

}  // namespace orrin::fuzz
