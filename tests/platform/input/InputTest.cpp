/*
 * Feeds touches and mouse states to Input and reads them back as code running in the same frame
 * would, with Frame() as the boundary. Feeds between two boundaries add up: movement and wheel
 * steps are summed, and presses and releases are remembered. The boundary clears what belongs to
 * one frame and drops touches that are over. The last test checks that the target frame rate
 * belongs to the current Player.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "platform/input/Application.h"
#include "platform/input/Input.h"
#include "support/EngineFixture.h"

namespace orrin::platform {
namespace {

class InputTest : public testing::EngineFixture {};

TEST_F(InputTest, TouchPhasesOverFrames) {
    Input::FeedTouch(7, TouchPhase::Began, {100, 200});
    ASSERT_EQ(Input::touchCount(), 1);
    Touch touch = Input::GetTouch(0);
    EXPECT_EQ(touch.fingerId, 7);
    EXPECT_EQ(touch.phase, TouchPhase::Began);
    EXPECT_EQ(touch.position, (Vec2{100, 200}));

    Frame();
    // With nothing fed since the boundary, the touch stays in the list but counts as Stationary.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    Input::FeedTouch(7, TouchPhase::Moved, {110, 190});
    Input::FeedTouch(7, TouchPhase::Moved, {130, 180});
    touch = Input::GetTouch(0);
    EXPECT_EQ(touch.phase, TouchPhase::Moved);
    // Measured from (100, 200), where the last frame left it: 130 - 100 = 30 and 180 - 200 = -20.
    EXPECT_EQ(touch.deltaPosition, (Vec2{30, -20}));  // both moves since the last frame

    Frame();
    touch = Input::GetTouch(0);
    EXPECT_EQ(touch.phase, TouchPhase::Stationary);
    EXPECT_EQ(touch.deltaPosition, Vec2::zero());

    // A finished touch stays readable until the next boundary, so the frame in which it ended can
    // still react to it.
    Input::FeedTouch(7, TouchPhase::Ended, {130, 180});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);  // seen by this frame
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, ATouchStaysBeganForItsFirstFrameEvenWhenItMovedOrEndedAtOnce) {
    Input::FeedTouch(1, TouchPhase::Began, {0, 0});
    Input::FeedTouch(1, TouchPhase::Moved, {5, 0});
    // The move changes the delta but not the phase, so code that waits for Began does not miss the
    // touch.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{5, 0}));

    Input::FeedTouch(2, TouchPhase::Began, {50, 50});
    // A cancel, unlike a move, does replace Began within the first frame. The touch is still
    // listed until the boundary, after which only finger 1 is left.
    Input::FeedTouch(2, TouchPhase::Canceled, {50, 50});
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
}

TEST_F(InputTest, BadTouchesAreRefusedAndChangeNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Input::FeedTouch(1, TouchPhase::Began, {10, 10});
    // Three different refusals, one message each: a phase outside the enumeration, a position that
    // is not a number, and a move of a finger that never began.
    EXPECT_FALSE(Input::FeedTouch(1, static_cast<TouchPhase>(9), {0, 0}));
    EXPECT_FALSE(Input::FeedTouch(1, TouchPhase::Moved, {nan, 0}));
    EXPECT_FALSE(Input::FeedTouch(4, TouchPhase::Moved, {0, 0}));
    EXPECT_EQ(bridge.errors.size(), 3u);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{10, 10}));

    // Finger 1 is still down, so starting at 2 fills the list exactly to its limit and finger 99
    // is one too many.
    for (int finger = 2; finger <= Input::kMaxTouches; ++finger) {
        EXPECT_TRUE(Input::FeedTouch(finger, TouchPhase::Began, {0, 0}));
    }
    EXPECT_FALSE(Input::FeedTouch(99, TouchPhase::Began, {0, 0}));
    EXPECT_EQ(Input::touchCount(), Input::kMaxTouches);

    bridge.errors.clear();
    // Valid indices end at kMaxTouches - 1. A refused lookup still returns a Touch, marked by the
    // finger id -1.
    EXPECT_EQ(Input::GetTouch(Input::kMaxTouches).fingerId, -1);
    EXPECT_THAT(bridge.errors, ::testing::ElementsAre("GetTouch(32) refused: 32 touches"));
}

TEST_F(InputTest, MouseButtonsAndWheelPerFrame) {
    // The second argument is a bit mask of the buttons held, bit 0 for button 0. Down and Up come
    // from changes in that mask and last one frame.
    Input::FeedMouse({10, 20}, 0b1);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), (Vec2{10, 20}));
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));

    Input::FeedMouse({15, 20}, 0b0, {0, 1});
    Input::FeedMouse({15, 20}, 0b0, {0, 2});
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // Wheel steps within a frame are summed, 1 + 2 = 3.
    EXPECT_EQ(Input::mouseScrollDelta(), (Vec2{0, 3}));
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mouseScrollDelta(), Vec2::zero());

    // A click shorter than a frame: pressed and released are both seen, held is not.
    Input::FeedMouse({15, 20}, 0b1);
    Input::FeedMouse({15, 20}, 0b0);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST_F(InputTest, TargetFrameRateIsPerEngine) {
    EXPECT_EQ(Application::targetFrameRate(), -1);
    Application::SetTargetFrameRate(60);
    EXPECT_EQ(Application::targetFrameRate(), 60);
    {
        // A second engine is made current for this block only. It reads -1 although the first was
        // set to 60, and the scope's end makes the first current again.
        testing::RecordingBridge otherBridge;
        Player other(PlayerSettings{}, otherBridge);
        Player::Scope scope(other);
        EXPECT_EQ(Application::targetFrameRate(), -1);
    }
    // Setting 0 reads back as -1, the same value as before any rate was set.
    Application::SetTargetFrameRate(0);
    EXPECT_EQ(Application::targetFrameRate(), -1);
}

}  // namespace
}  // namespace orrin::platform
