/*
 * Steps a toast service through simulated time and checks which toast is visible, how opaque it is
 * and what still waits. A test asks for toasts on the service or through the static Toaster, runs
 * frames on the player's clock, then reads the result from the children of the service's
 * transform. Times count from the start of the test, not from the last request. Toasts that cannot
 * be made show up as errors recorded by the fixture's bridge.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/Toast.h"
#include "bridge/ToastService.h"
#include "bridge/TranslationService.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "scenes/ToastTemplate.h"
#include "support/EngineFixture.h"

namespace orrin {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The base fixture supplies the player and scene first, so the service member can already create
// its object during initialisation.
class ToastServiceTest : public testing::EngineFixture {
protected:
    // The service member is initialised before this body runs, so the component exists before its
    // template is registered. That is early enough, because the template is needed only when a
    // toast is made.
    ToastServiceTest() { ToastTemplate::Register(player); }

    // The toasts on screen, as the texts of their labels.
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const platform::Transform* child : service.transform().children()) {
            const platform::SceneObject& object = child->gameObject();
            // Destroyed toasts are skipped because they may stay in the child list until they are
            // freed. Without this, a toast that ended in this frame would be reported beside its
            // successor.
            if (const auto* toast = object.GetComponent<Toast>();
                toast != nullptr && !object.IsDestroyed() && object.activeInHierarchy()) {
                texts.push_back(toast->Label->text());
            }
        }
        return texts;
    }
    // Returns the alpha of the first child that is not destroyed. The canvas group is read without
    // a null check, so this suits only toasts built from the real template. With no toast it gives
    // -1, which no expected alpha equals.
    float ShownAlpha() const {
        for (const platform::Transform* child : service.transform().children()) {
            if (!child->gameObject().IsDestroyed()) {
                return child->gameObject().GetComponent<platform::CanvasGroup>()->alpha();
            }
        }
        return -1.0f;
    }
    // Runs quarter-second frames up to `time` seconds since the test began.
    void RunUntil(double time) {
        // A quarter second is exact in binary, so repeated steps add up without rounding and
        // checkpoints can be compared for equality. RunUntil(3.0) at 2.75 runs one frame, and a
        // time already reached runs none.
        while (player.time() < time) {
            Frame(0.25f);
        }
    }

    ToastService& service = scene().CreateObject("ToastService").AddComponent<ToastService>();
};

TEST_F(ToastServiceTest, QueuedToastsFollowInOrderWithoutAPause) {
    service.Toast("first");
    service.Toast("second");
    service.Toast("third");
    // The first text is taken for display at once, so only the other two are left in the queue.
    EXPECT_THAT(service.queuedMessages(), ElementsAre("second", "third"));

    // Each toast: a 0.25 s fade-in, 2.5 s fully shown, a 0.25 s fade-out; the next one is made
    // in the frame the previous one ends.
    struct Checkpoint {
        double time;
        std::vector<std::string> shown;
        float alpha;
    };
    // One toast lasts 0.25 + 2.5 + 0.25 = 3 s, so the second starts at 3.0, the third at 6.0 and
    // all is over at 9.0. A frame is as long as a fade, so alpha goes from 0 to 1 in one step. At
    // 2.75 the fade-out is only about to begin, hence still 1.
    const Checkpoint checkpoints[] = {
        {0.0, {"first"}, 0.0f},  {0.25, {"first"}, 1.0f},  {2.75, {"first"}, 1.0f},
        {3.0, {"second"}, 0.0f}, {3.25, {"second"}, 1.0f}, {5.75, {"second"}, 1.0f},
        {6.0, {"third"}, 0.0f},  {8.75, {"third"}, 1.0f},
    };
    for (const Checkpoint& c : checkpoints) {
        RunUntil(c.time);
        EXPECT_EQ(Shown(), c.shown) << "at " << c.time;
        EXPECT_EQ(ShownAlpha(), c.alpha) << "at " << c.time;
        EXPECT_TRUE(service.isShowing()) << "at " << c.time;
    }
    RunUntil(9.0);
    EXPECT_THAT(Shown(), IsEmpty());
    EXPECT_FALSE(service.isShowing());
    EXPECT_THAT(service.queuedMessages(), IsEmpty());
    // Shown already ignores the ended toast. This extra frame gives the destroyed object time to
    // leave the child list before the children are counted.
    Frame(0.25f);
    EXPECT_EQ(service.transform().childCount(), 0);  // every toast destroyed and freed
}

TEST_F(ToastServiceTest, ToastAddedWhileOneIsShownWaitsItsTurn) {
    service.Toast("first");
    RunUntil(1.0);
    service.Toast("later");
    // Asking at 1.0 neither shortens nor extends the current toast: "first" keeps its full 3 s,
    // and "later" then runs from 3.0 to 6.0.
    RunUntil(2.75);
    EXPECT_THAT(Shown(), ElementsAre("first"));
    RunUntil(3.0);
    EXPECT_THAT(Shown(), ElementsAre("later"));
    RunUntil(6.0);
    EXPECT_FALSE(service.isShowing());
    service.Toast("again");  // idle: shown at once
    EXPECT_THAT(Shown(), ElementsAre("again"));
}

TEST_F(ToastServiceTest, ToasterShowsTheTranslationOrTheKeyItself) {
    // Toaster is static and is handed no service, so it has to find both the toast service and
    // this one by itself.
    auto& translations = scene()
                             .CreateObject("TranslationService")
                             .AddComponent<Veranto::Tools::TranslationService>();
    ToastService::Toaster("DuplicateCorner", true);
    EXPECT_THAT(Shown(), ElementsAre("DuplicateCorner"));  // nothing loaded yet
    // The first toast must end before the next request. Otherwise the new text would wait in the
    // queue and Shown would still give the old one.
    RunUntil(3.0);

    translations.Init({{"DuplicateCorner", "A corner is already there"}});
    ToastService::Toaster("DuplicateCorner", true);
    EXPECT_THAT(Shown(), ElementsAre("A corner is already there"));
    RunUntil(6.0);

    // The flag decides whether a translation is looked up: with false the text appears as given,
    // even though the map now holds an entry for it.
    ToastService::Toaster("DuplicateCorner", false);
    EXPECT_THAT(Shown(), ElementsAre("DuplicateCorner"));
}

TEST_F(ToastServiceTest, ToasterWithoutATranslationServiceShowsTheKey) {
    ToastService::Toaster("ar_warning_too_dark_title", true);
    EXPECT_THAT(Shown(), ElementsAre("ar_warning_too_dark_title"));
}

TEST_F(ToastServiceTest, TemplateThatMakesNoToastLeavesTheServiceReady) {
    // Builds an object without a Toast component, so the template is found but its result is
    // unusable. "Missing" covers the other failure, a name that was not registered.
    player.RegisterTemplate(
        "Plain",
        [](platform::Scene& target, platform::Transform* parent) -> platform::SceneObject& {
            return target.CreateObject("Plain", parent);
        });
    for (const char* broken : {"Missing", "Plain"}) {
        // Cleared on each pass, so the single error counted below belongs to this template alone.
        bridge.errors.clear();
        service.ToastTemplate = broken;
        service.Toast("lost");
        EXPECT_EQ(bridge.errors.size(), 1u) << broken;
        EXPECT_FALSE(service.isShowing()) << broken;
        EXPECT_THAT(Shown(), IsEmpty()) << broken;
    }
    service.ToastTemplate = std::string(ToastTemplate::kName);
    // This text would be queued and not appear if a failed attempt had left the service marked as
    // showing.
    service.Toast("shown");
    EXPECT_THAT(Shown(), ElementsAre("shown"));
}

TEST_F(ToastServiceTest, QueuedTextWhoseToastCannotBeMadeIsSkipped) {
    service.Toast("first");
    service.Toast("second");
    service.Toast("third");
    RunUntil(2.75);
    service.ToastTemplate = "Missing";  // the template goes away while "first" is shown
    // The toast for "first" was already built, so it finishes normally. In the frame where it
    // ends, the service tries "second", fails, and goes straight on to "third" instead of waiting
    // 3 s for each.
    RunUntil(3.0);
    EXPECT_FALSE(service.isShowing());
    EXPECT_THAT(service.queuedMessages(), IsEmpty());
    EXPECT_EQ(bridge.errors.size(), 2u);  // one per text that could not be shown
}

TEST_F(ToastServiceTest, TemplateLaysTheToastOutUnderTheService) {
    service.Toast("laid out");
    const platform::Transform* child = service.transform().GetChild(0);
    ASSERT_NE(child, nullptr);
    const auto* toast = child->gameObject().GetComponent<Toast>();
    ASSERT_NE(toast, nullptr);
    // The toast's references must point into its own copy: the canvas group on the same object and
    // a label directly below it.
    EXPECT_EQ(toast->Canvas.get(), child->gameObject().GetComponent<platform::CanvasGroup>());
    EXPECT_EQ(toast->Label->transform().parent(), child);
    EXPECT_EQ(child->localPosition(), platform::Vec3::zero());
}

}  // namespace
}  // namespace orrin
