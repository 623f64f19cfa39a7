/*
 * Folds host events into one per-frame snapshot that the getters read. FeedTouch and FeedMouse
 * accumulate into the current player's InputState, several events in a frame adding up, and
 * EndFrame then clears what belongs to that frame alone. The state registers itself with the
 * player on first use, so the player can advance it through AdvanceFrame.
 */
#include "platform/input/Input.h"

#include <cmath>
#include <string>

namespace orrin::platform {

namespace {
InputState& State() {
    return InputState::For(Player::Current());
}

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Shifting by a negative or too large count is undefined, so unknown buttons become an empty mask,
// which makes the button queries below return false.
uint32_t Bit(int button) {
    return button >= 0 && button < Input::kMouseButtons ? (1u << button) : 0u;
}

Touch* FindFinger(std::vector<Touch>& touches, int32_t finger) {
    for (Touch& touch : touches) {
        if (touch.fingerId == finger) {
            return &touch;
        }
    }
    return nullptr;
}
}  // namespace

InputState::~InputState() {
    // player_ is set only by For, so a state never obtained through it was never registered and
    // has nothing to remove.
    if (player_ != nullptr) {
        player_->RemoveFrameSystem(*this);
    }
}

InputState& InputState::For(Player& player) {
    InputState& state = player.Statics<InputState>();
    if (state.player_ == nullptr) {
        state.player_ = &player;
        player.AddFrameSystem(state);
    }
    return state;
}

void InputState::AdvanceFrame(float) {
    EndFrame();
}

void InputState::EndFrame() {
    // Finished touches leave before the loop, which would otherwise turn them into stationary ones
    // that stay in the list.
    std::erase_if(touches, [](const Touch& touch) {
        return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    });
    for (Touch& touch : touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = Vec2::zero();
    }
    // heldButtons and mousePosition stay, as they describe a lasting state, and FeedMouse compares
    // the next event with heldButtons.
    pressedThisFrame = 0;
    releasedThisFrame = 0;
    scrollDelta = Vec2::zero();
}

int Input::touchCount() {
    return static_cast<int>(State().touches.size());
}

Touch Input::GetTouch(int index) {
    InputState& state = State();
    if (index < 0 || index >= static_cast<int>(state.touches.size())) {
        Player::Current().LogError("GetTouch(" + std::to_string(index) + ") refused: " +
                                   std::to_string(state.touches.size()) + " touches");
        return Touch{};
    }
    return state.touches[static_cast<size_t>(index)];
}

bool Input::GetMouseButton(int button) {
    return (State().heldButtons & Bit(button)) != 0;
}

bool Input::GetMouseButtonDown(int button) {
    return (State().pressedThisFrame & Bit(button)) != 0;
}

bool Input::GetMouseButtonUp(int button) {
    return (State().releasedThisFrame & Bit(button)) != 0;
}

Vec2 Input::mousePosition() {
    return State().mousePosition;
}

Vec2 Input::mouseScrollDelta() {
    return State().scrollDelta;
}

bool Input::FeedTouch(int32_t finger, TouchPhase phase, Vec2 position) {
    Player& player = Player::Current();
    InputState& state = InputState::For(player);
    const auto refuse = [&player, finger](const char* why) {
        player.LogError("Touch of finger " + std::to_string(finger) + " refused: " + why);
        return false;
    };
    const auto phaseValue = static_cast<int32_t>(phase);
    // A cast integer can give phase a value outside the named ones, so the range is checked as a
    // number.
    if (phaseValue < static_cast<int32_t>(TouchPhase::Began) ||
        phaseValue > static_cast<int32_t>(TouchPhase::Canceled)) {
        return refuse("unknown phase");
    }
    if (!Finite(position)) {
        return refuse("the position is not a number");
    }
    Touch* touch = FindFinger(state.touches, finger);
    if (phase == TouchPhase::Began) {
        if (touch == nullptr) {
            if (static_cast<int>(state.touches.size()) >= kMaxTouches) {
                return refuse("too many fingers down");
            }
            state.touches.push_back(Touch{finger, position, Vec2::zero(), TouchPhase::Began});
        } else {
            // A finger that goes down again before its end arrived: a new touch in its place.
            *touch = Touch{finger, position, Vec2::zero(), TouchPhase::Began};
        }
        return true;
    }
    // An ended touch remains in the list until EndFrame, so being found is not enough to count as
    // down.
    if (touch == nullptr || touch->phase == TouchPhase::Ended ||
        touch->phase == TouchPhase::Canceled) {
        return refuse("that finger is not down");
    }
    // Adds up over the frame: moves from (10, 10) to (12, 10) and then to (15, 11) leave a delta
    // of (5, 1).
    touch->deltaPosition += position - touch->position;
    touch->position = position;
    // A touch that began since the last frame stays "began" for that frame, so code that looks
    // for new touches still sees it even when it moved at once.
    if (touch->phase != TouchPhase::Began || phase == TouchPhase::Ended ||
        phase == TouchPhase::Canceled) {
        touch->phase = phase;
    }
    return true;
}

bool Input::FeedMouse(Vec2 position, uint32_t heldButtons, Vec2 scrollDelta) {
    Player& player = Player::Current();
    InputState& state = InputState::For(player);
    if (!Finite(position) || !Finite(scrollDelta)) {
        player.LogError("Mouse event refused: a value is not a number");
        return false;
    }
    const uint32_t held = heldButtons & ((1u << kMouseButtons) - 1u);
    // Both lines compare with the old heldButtons, so they must come before its update. Going from
    // binary 001 to 010 adds 010 to pressed and 001 to released; the |= keeps a press and a
    // release within one frame both visible.
    state.pressedThisFrame |= held & ~state.heldButtons;
    state.releasedThisFrame |= state.heldButtons & ~held;
    state.heldButtons = held;
    state.mousePosition = position;
    state.scrollDelta += scrollDelta;
    return true;
}

void Input::EndFrame() {
    State().EndFrame();
}

}  // namespace orrin::platform
