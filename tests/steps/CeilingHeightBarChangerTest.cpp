// The ceiling bar widget: vertical drags of the primary pointer tilt or raise the bar.

#include "steps/CeilingHeightBarChanger.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/input/Input.h"
#include "platform/math/Quat.h"
#include "platform/scene/SceneObject.h"
#include "support/EngineFixture.h"
#include "support/VectorMatchers.h"

namespace orrin {
namespace {

using platform::Input;
using platform::TouchPhase;
using platform::Vec2;
using platform::Vec3;
using testing::Near;

// Feeds mouse or touch input to a CeilingHeightBarChanger and checks how far its bar turns or
// rises. The constructor puts the component on the bar object and also names that object as the
// bar to move, so input, movement and read-back meet in one transform. Drag feeds one pointer
// position and then runs one frame, for each height in turn, and finishes with a release frame at
// the last height. The mode toggles must be set before a drag, as the table test does for each
// row.
class CeilingHeightBarChangerTest : public testing::EngineFixture {
protected:
    // The widget sits on the bar it moves, so the tilt it reads back is the bar's own.
    CeilingHeightBarChangerTest()
        : bar(scene().CreateObject("CeilingAxe")),
          changer(bar.AddComponent<CeilingHeightBarChanger>()) {
        changer.CeilingAxe = &bar;
    }

    // Presses at height `ys[0]`, moves through the other heights a frame each, and releases.
    void Drag(const std::vector<float>& ys, bool touch) {
        for (size_t i = 0; i < ys.size(); ++i) {
            const Vec2 position{200.0f, ys[i]};
            if (touch) {
                // Only the first height begins the touch; the later ones must be moves of the same
                // finger 0, or they would not form one drag.
                Input::FeedTouch(0, i == 0 ? TouchPhase::Began : TouchPhase::Moved, position);
            } else {
                Input::FeedMouse(position, 1u);
            }
            Frame();
        }
        const Vec2 last{200.0f, ys.back()};
        if (touch) {
            Input::FeedTouch(0, TouchPhase::Ended, last);
        } else {
            Input::FeedMouse(last, 0u);
        }
        Frame();
    }

    platform::SceneObject& bar;
    CeilingHeightBarChanger& changer;
};

TEST_F(CeilingHeightBarChangerTest, DragsTiltOrRaiseTheBarAsTheModeSays) {
    struct Case {
        const char* name;
        bool rotate;
        bool translate;
        bool touch;
        std::vector<float> ys;
        float tiltZ;  // the bar's z Euler angle afterwards
        float raised;
        float tiltReadBack;
    };
    // The rows work out to 0.2 degrees a pixel for tilting and one unit a pixel for raising.
    // Dragging from 500 to 650 is 150 pixels, so 30 degrees are read back, while the bar's own z
    // angle is -30, reported as 330. Dragging 500 to 560 in two moves raises the bar by 60.
    const Case cases[] = {
        {"tilt by dragging up", true, false, false, {500, 650}, 330.0f, 0.0f, 30.0f},
        {"tilt by dragging down", true, false, false, {500, 350}, 30.0f, 0.0f, -30.0f},
        {"tilt with a finger", true, false, true, {500, 550, 600}, 340.0f, 0.0f, 20.0f},
        {"raise in two moves", false, true, false, {500, 530, 560}, 0.0f, 60.0f, 0.0f},
        {"lower with a finger", false, true, true, {500, 460}, 0.0f, -40.0f, 0.0f},
        {"both modes: the tilt wins", true, true, false, {500, 550}, 350.0f, 0.0f, 10.0f},
        {"no mode", false, false, false, {500, 580}, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bar and the changer are shared by all rows, so the pose and the summed distance are
        // cleared before each one.
        bar.transform().SetPositionAndRotation(Vec3::zero(), platform::Quat::identity());
        changer.translationDistance = 0.0f;
        changer.ToggleRotatePressed(c.rotate);
        changer.ToggleTranslatePressed(c.translate);

        Drag(c.ys, c.touch);

        EXPECT_NEAR(bar.transform().eulerAngles().z, c.tiltZ, 1e-3f);
        EXPECT_TRUE(Near(bar.transform().position(), {0.0f, c.raised, 0.0f}));
        EXPECT_FLOAT_EQ(changer.translationDistance, c.raised);
        EXPECT_NEAR(changer.eulerAngle, c.tiltReadBack, 1e-3f);
        // The release does not reset delta: it still holds the last move, 50 for the heights 500,
        // 550, 600. Each row needs at least two heights, or the index would wrap around.
        EXPECT_FLOAT_EQ(changer.delta.y, c.ys.back() - c.ys[c.ys.size() - 2]);
    }
}

TEST_F(CeilingHeightBarChangerTest, APointerThatIsNotDownMovesNothing) {
    changer.ToggleRotatePressed(true);
    for (float y : {500.0f, 700.0f}) {
        Input::FeedMouse({200.0f, y}, 0u);
        Frame();
    }
    // The angle between the rotations is compared, which catches a turn about any axis and not
    // just z.
    EXPECT_NEAR(platform::Quat::Angle(bar.transform().rotation(), platform::Quat::identity()), 0.0f,
                1e-4f);
    EXPECT_EQ(changer.delta, Vec3::zero());
}

}  // namespace
}  // namespace orrin
