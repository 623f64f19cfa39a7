/*
 * Keeps the requested frame rate in the current player's statics and normalises it on write, so
 * the getter returns the stored value untouched.
 */
#include "platform/input/Application.h"

#include "platform/runtime/Player.h"

namespace orrin::platform {

int Application::targetFrameRate() {
    return Player::Current().Statics<ApplicationState>().targetFrameRate;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    Player::Current().Statics<ApplicationState>().targetFrameRate =
        framesPerSecond > 0 ? framesPerSecond : -1;
}

}  // namespace orrin::platform
