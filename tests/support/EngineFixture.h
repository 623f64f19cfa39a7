#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/HostBridge.h"
#include "platform/runtime/Player.h"

namespace orrin::testing {

// A host bridge that keeps what the engine tells it.
class RecordingBridge final : public platform::HostBridge {
public:
    struct Call {
        std::string method;
        std::vector<platform::HostValue> args;
    };

    void Call(std::string_view method, std::span<const platform::HostValue> args) override {
        calls.push_back({std::string(method), {args.begin(), args.end()}});
    }
    void Log(platform::LogLevel level, std::string_view line) override {
        (level == platform::LogLevel::Error ? errors : infos).emplace_back(line);
    }
    void Vibrate(int64_t) override {}
    bool HasVibrator() const override { return false; }

    std::vector<struct Call> calls;
    std::vector<std::string> errors;
    std::vector<std::string> infos;
};

// An engine of its own with one empty scene loaded, current for the test's thread: for tests of
// the platform layer and of single components.
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() : player(Settings(), bridge), scope(player) {
        player.RegisterScene(0, "Test", [](platform::Scene&) {});
        player.LoadScene(0);
    }

    static platform::PlayerSettings Settings() {
        platform::PlayerSettings settings;
        settings.dataDir = "/nonexistent";
        return settings;
    }

    // One frame of `delta` seconds.
    void Frame(float delta = 1.0f / 60.0f) { player.RunFrame(delta); }
    void Frames(int count, float delta = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) {
            Frame(delta);
        }
    }
    platform::Scene& scene() { return *player.activeScene(); }

    RecordingBridge bridge;
    platform::Player player;
    platform::Player::Scope scope;
};

}  // namespace orrin::testing
