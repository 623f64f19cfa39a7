/*
 * Holds each player's display size and orientation, with the size copied from the player's
 * settings on first access. Later changes to those settings are not picked up.
 */
#include "platform/input/Screen.h"

#include "platform/runtime/Player.h"

namespace orrin::platform {

namespace {
ScreenState& State() {
    Player& player = Player::Current();
    ScreenState& state = player.Statics<ScreenState>();
    if (!state.sized) {
        state.width = player.settings().screenWidth;
        state.height = player.settings().screenHeight;
        state.sized = true;
    }
    return state;
}
}  // namespace

int32_t Screen::width() {
    return State().width;
}
int32_t Screen::height() {
    return State().height;
}
ScreenOrientation Screen::orientation() {
    return State().orientation;
}
void Screen::SetOrientation(ScreenOrientation value) {
    State().orientation = value;
}
void Screen::SetSize(int32_t width, int32_t height) {
    // State runs first so that sized is already set; otherwise the next read would replace this
    // size with the one from the settings.
    ScreenState& state = State();
    state.width = width;
    state.height = height;
}

}  // namespace orrin::platform
