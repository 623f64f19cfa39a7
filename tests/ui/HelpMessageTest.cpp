#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>

#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"
#include "ui/HelpMessage.h"

namespace orrin {
namespace {

// A banner wired as the scene wires it: the group and the text on the banner's own object,
// hidden until the first message.
class HelpMessageTest : public testing::EngineFixture {
protected:
    HelpMessageTest() {
        help.Canvas = &group;
        help.HelpText = &text;
        banner.SetActive(false);
    }
    void Show(std::string message, float seconds = HelpMessage::SHOW_DURATION) {
        help.StartCoroutine(help.Show(std::move(message), seconds));
    }
    void RunUntil(double time) {
        while (player.time() < time) {
            Frame(0.25f);
        }
    }
    bool visible() const { return banner.activeSelf() && group.alpha() > 0.0f; }

    platform::SceneObject& banner = scene().CreateObject("HelpMessage");
    platform::CanvasGroup& group = banner.AddComponent<platform::CanvasGroup>();
    platform::Text& text = banner.AddComponent<platform::Text>();
    HelpMessage& help = banner.AddComponent<HelpMessage>();
};

TEST_F(HelpMessageTest, BannerFadesInStaysAndFadesOut) {
    Show("ar_help_aim_on_floor");
    EXPECT_TRUE(help.IsShowing());
    EXPECT_TRUE(banner.activeSelf());
    EXPECT_EQ(group.alpha(), 0.0f);
    EXPECT_EQ(text.text(), "ar_help_aim_on_floor");
    RunUntil(0.25);
    EXPECT_EQ(group.alpha(), 1.0f);
    RunUntil(2.75);
    EXPECT_TRUE(help.IsShowing());
    RunUntil(3.0);
    EXPECT_FALSE(help.IsShowing());
    EXPECT_TRUE(banner.activeSelf());  // fading out
    RunUntil(3.25);
    EXPECT_FALSE(banner.activeSelf());
}

TEST_F(HelpMessageTest, SecondShowRestartsTheBannerButTheFirstWaitClearsTheFlag) {
    Show("first");
    RunUntil(1.0);
    Show("second");
    EXPECT_EQ(text.text(), "second");
    EXPECT_EQ(group.alpha(), 0.0f);  // fading in again
    EXPECT_TRUE(banner.activeSelf());
    RunUntil(2.75);
    EXPECT_TRUE(help.IsShowing());
    RunUntil(3.0);
    EXPECT_FALSE(help.IsShowing());  // three seconds after the first call
    RunUntil(3.5);
    EXPECT_TRUE(visible());  // the first show's fade-out was cut short by the second
    RunUntil(4.0);
    EXPECT_FALSE(help.IsShowing());
    RunUntil(4.25);
    EXPECT_FALSE(banner.activeSelf());
}

TEST_F(HelpMessageTest, AbsentTextKeepsThePreviousOne) {
    Show("kept");
    RunUntil(4.0);
    help.StartCoroutine(help.Show(HelpMessage::SHOW_DURATION));
    EXPECT_EQ(text.text(), "kept");
    EXPECT_TRUE(banner.activeSelf());
}

TEST_F(HelpMessageTest, ScheduledShowRunsAfterItsDelayForThreeSeconds) {
    help.ScheduleShow(2.0f, "ar_help_move_in_circles");
    RunUntil(1.75);
    EXPECT_FALSE(banner.activeSelf());
    EXPECT_FALSE(help.IsShowing());
    RunUntil(2.0);
    EXPECT_TRUE(help.IsShowing());
    EXPECT_EQ(text.text(), "ar_help_move_in_circles");
    EXPECT_EQ(group.alpha(), 0.0f);  // set to 1 by the schedule, then faded in from 0
    RunUntil(4.75);
    EXPECT_TRUE(help.IsShowing());
    RunUntil(5.0);
    EXPECT_FALSE(help.IsShowing());
}

TEST_F(HelpMessageTest, CancelledOrReplacedScheduleNeverShows) {
    help.ScheduleShow(1.0f, "cancelled");
    RunUntil(0.5);
    help.CancelScheduledMessage();
    RunUntil(5.0);
    EXPECT_FALSE(banner.activeSelf());
    EXPECT_EQ(text.text(), "");

    help.ScheduleShow(1.0f, "replaced");
    help.ScheduleShow(2.0f, "kept");
    RunUntil(6.0);
    EXPECT_FALSE(banner.activeSelf());
    help.CancelScheduledMessage();  // cancels the only pending show: nothing ever appears
    RunUntil(10.0);
    EXPECT_FALSE(banner.activeSelf());
    EXPECT_EQ(text.text(), "");
}

TEST_F(HelpMessageTest, HideIsImmediateAndOutlastsTheRunningFades) {
    Show("hidden soon");
    Frame(0.125f);
    help.Hide();
    EXPECT_FALSE(help.IsShowing());
    EXPECT_FALSE(banner.activeSelf());
    EXPECT_EQ(group.alpha(), 0.0f);
    RunUntil(5.0);
    EXPECT_EQ(group.alpha(), 0.0f);  // the fade-in did not carry on behind the hidden banner
    EXPECT_FALSE(banner.activeSelf());
}

TEST_F(HelpMessageTest, BadDurationOrMissingPartsChangeNothing) {
    Show("bad", std::numeric_limits<float>::quiet_NaN());
    Show("bad", -1.0f);
    EXPECT_EQ(bridge.errors.size(), 2u);
    EXPECT_FALSE(banner.activeSelf());
    EXPECT_EQ(text.text(), "");

    bridge.errors.clear();
    help.HelpText = nullptr;
    Show("unwired");
    EXPECT_EQ(bridge.errors.size(), 1u);
    EXPECT_FALSE(banner.activeSelf());
}

TEST_F(HelpMessageTest, ShowStartedElsewhereOutlivesTheBanner) {
    // A step may run the show under its own component; destroying the banner meanwhile must
    // leave the waiting show harmless.
    platform::SceneObject& step = scene().CreateObject("Step");
    auto& owner = step.AddComponent<platform::Component>();
    owner.StartCoroutine(help.Show("from a step", 1.0f));
    banner.Destroy();
    RunUntil(2.0);
    EXPECT_TRUE(bridge.errors.empty());
}

}  // namespace
}  // namespace orrin
