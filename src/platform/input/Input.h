#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/runtime/Player.h"

namespace orrin::platform {

// The values match the C ABI's touch phases.
enum class TouchPhase : int32_t {
    Began = 0,
    Moved = 1,
    Stationary = 2,
    Ended = 3,
    Canceled = 4,
};

struct Touch {
    int32_t fingerId = -1;
    Vec2 position;       // pixels from the lower-left corner
    Vec2 deltaPosition;  // movement since the previous frame
    TouchPhase phase = TouchPhase::Canceled;
};

// Touches and the mouse as the current frame sees them. The host feeds events between frames;
// once a frame has run, touches that ended or were cancelled are gone, the others become
// stationary until they move again, and the mouse's pressed/released flags and scroll clear.
class Input {
public:
    static constexpr int kMaxTouches = 32;
    static constexpr int kMouseButtons = 3;

    static int touchCount();
    // The touch at `index` (in the order the fingers went down); an empty touch with an error
    // line for an index out of range.
    static Touch GetTouch(int index);

    // Button 0 is the primary (left) button. Unknown buttons read as not pressed.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mousePosition();
    static Vec2 mouseScrollDelta();

    // --- fed by the host ----------------------------------------------------------------------
    // One finger's event. Refused with an error line (false, nothing changes): an unknown
    // phase, a position that is not a finite number, a move or end of a finger that is not
    // down, a new finger beyond kMaxTouches.
    static bool FeedTouch(int32_t finger, TouchPhase phase, Vec2 position);
    // The mouse's position and held buttons (bit i = button i), plus wheel movement since the
    // last event. Refused like FeedTouch for values that are not finite numbers.
    static bool FeedMouse(Vec2 position, uint32_t heldButtons, Vec2 scrollDelta = Vec2::zero());

    // The bookkeeping between frames; the frame loop runs it after each frame.
    static void EndFrame();
};

// What Input reads and writes, one per player. It advances itself after every frame.
class InputState final : public FrameSystem {
public:
    InputState() = default;
    InputState(const InputState&) = delete;
    InputState& operator=(const InputState&) = delete;
    ~InputState() override;

    static InputState& For(Player& player);
    void AdvanceFrame(float deltaSeconds) override;
    void EndFrame();

    std::vector<Touch> touches;
    Vec2 mousePosition;
    Vec2 scrollDelta;
    uint32_t heldButtons = 0;
    uint32_t pressedThisFrame = 0;
    uint32_t releasedThisFrame = 0;

private:
    Player* player_ = nullptr;
};

}  // namespace orrin::platform
