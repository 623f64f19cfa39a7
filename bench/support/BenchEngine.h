#pragma once

#include "platform/host/HostBridge.h"
#include "platform/runtime/Player.h"
#include "platform/scene/Scene.h"

namespace orrin::bench {

// An engine with one empty scene loaded, current for the benchmark's thread, talking to a host
// that hears nothing.
struct BenchEngine {
    platform::NullHostBridge host;
    platform::Player player{platform::PlayerSettings{}, host};
    platform::Player::Scope scope{player};

    BenchEngine() {
        player.RegisterScene(0, "Bench", [](platform::Scene&) {});
        player.LoadScene(0);
    }
};

}  // namespace orrin::bench
