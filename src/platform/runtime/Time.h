#pragma once

#include <cstdint>

#include "platform/runtime/Player.h"

namespace orrin::platform {

// The frame clock of the engine code is running for. Time only moves when a frame runs, by the
// delta the host (or a test, or the simulator) passes, so nothing here reads the wall clock.
struct Time {
    static float deltaTime() { return Player::Current().deltaTime(); }
    static double time() { return Player::Current().time(); }
    static uint64_t frameCount() { return Player::Current().frameCount(); }
};

}  // namespace orrin::platform
