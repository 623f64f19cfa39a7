#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "bridge/ConfigManager.h"
#include "capture/ArManager.h"
#include "capture/CaptureProcessManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "sensor/SensorCaptureManager.h"
#include "support/EngineFixture.h"
#include "ui/ExitDialog.h"

namespace orrin {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// The exit dialog as a capture scene holds it: the dialog and the scrim hidden until asked for.
class ExitDialogTest : public testing::EngineFixture {
protected:
    // Which controllers Make creates. Ar includes the process manager too, while ProcessOnly is
    // the incomplete half of that pair.
    enum class Wiring { None, ProcessOnly, Ar, Sensor };

    // The AR controller reads the scene's configuration when it wakes.
    ExitDialogTest() { scene().CreateObject("ConfigManager").AddComponent<ConfigManager>(); }

    ExitDialog& Make(bool sensorMode, Wiring wiring) {
        platform::SceneObject& root = scene().CreateObject("ExitDialog");
        // Keeps the dialog from waking, and so from checking its controllers, before they are
        // wired below.
        root.SetActive(false);
        platform::SceneObject& scrimObject = scene().CreateObject("Scrim", &root.transform());
        platform::SceneObject& dialogObject = scene().CreateObject("Dialog", &root.transform());
        scrim = &scrimObject.AddComponent<platform::CanvasGroup>();
        dialog = &dialogObject.AddComponent<platform::CanvasGroup>();
        message = &dialogObject.AddComponent<platform::Text>();
        // A recognisable text, so a test can tell whether the dialog has rewritten the message.
        message->SetText("previous text");
        scrimObject.SetActive(false);
        dialogObject.SetActive(false);

        auto& exit = root.AddComponent<ExitDialog>();
        exit.Canvas = dialog;
        exit.Scrim = scrim;
        exit.ExitMessage = message;
        exit.IsSensorCaptureMode = sensorMode;
        if (wiring == Wiring::ProcessOnly || wiring == Wiring::Ar) {
            exit.CaptureProcessManager = &scene()
                                              .CreateObject("CaptureProcessManager")
                                              .AddComponent<CaptureProcessManager>();
        }
        if (wiring == Wiring::Ar) {
            exit.ArManager = &scene().CreateObject("ArManager").AddComponent<ArManager>();
        }
        if (wiring == Wiring::Sensor) {
            exit.SensorCaptureManager =
                &scene().CreateObject("SensorCaptureManager").AddComponent<SensorCaptureManager>();
        }
        root.SetActive(true);
        return exit;
    }
    bool shown(const platform::CanvasGroup* group) const {
        // Reads the object's own flag and ignores its parents, so it reports what the dialog
        // switched on or off itself.
        return group->gameObject().activeSelf();
    }

    platform::CanvasGroup* dialog = nullptr;
    platform::CanvasGroup* scrim = nullptr;
    platform::Text* message = nullptr;
};

TEST_F(ExitDialogTest, MissingControllersOfTheScenesModeAreLoggedWhenItWakes) {
    struct Case {
        bool sensorMode;
        Wiring wiring;
        const char* line;  // nullptr: nothing is missing
    };
    const Case cases[] = {
        {false, Wiring::None, "ExitDialog: the scene left unset: ArManager, CaptureProcessManager"},
        {false, Wiring::ProcessOnly, "ExitDialog: the scene left unset: ArManager"},
        {false, Wiring::Sensor,
         "ExitDialog: the scene left unset: ArManager, CaptureProcessManager"},
        {true, Wiring::None, "ExitDialog: the scene left unset: SensorCaptureManager"},
        {true, Wiring::Ar, "ExitDialog: the scene left unset: SensorCaptureManager"},
        {false, Wiring::Ar, nullptr},
        {true, Wiring::Sensor, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.wiring));
        bridge.errors.clear();
        Make(c.sensorMode, c.wiring);
        if (c.line != nullptr) {
            EXPECT_THAT(bridge.errors, Contains(std::string(c.line)));
        } else {
            EXPECT_THAT(bridge.errors, Not(Contains(HasSubstr("ExitDialog"))));
        }
        scene().DestroyAll();
    }
}

TEST_F(ExitDialogTest, ExitWithoutCornersLeavesWithoutADialog) {
    for (const bool sensorMode : {false, true}) {
        ExitDialog& exit = Make(sensorMode, sensorMode ? Wiring::Sensor : Wiring::Ar);
        exit.Show();
        // A full fade's time passes, so a dialog that opened late would be seen as well.
        Frame(0.25f);
        EXPECT_FALSE(shown(dialog)) << sensorMode;
        EXPECT_FALSE(shown(scrim)) << sensorMode;
        EXPECT_EQ(message->text(), "previous text");
        scene().DestroyAll();
    }
}

// The error line when it woke is all an incompletely wired dialog says.
TEST_F(ExitDialogTest, ShowAndHideWithoutControllersChangeNothing) {
    ExitDialog& exit = Make(false, Wiring::None);
    bridge.errors.clear();
    exit.Show();
    exit.ShowConfirmationScreen();
    exit.ConfirmExit();
    exit.Hide();
    Frame(0.25f);
    EXPECT_TRUE(bridge.errors.empty());
    EXPECT_FALSE(shown(dialog));
    EXPECT_FALSE(shown(scrim));
}

TEST_F(ExitDialogTest, ConfirmationScreenFadesInWithItsText) {
    ExitDialog& exit = Make(false, Wiring::Ar);
    // Opens the screen directly, because Show leaves without a dialog when there are no corners,
    // as in these scenes.
    exit.ShowConfirmationScreen();
    EXPECT_TRUE(shown(dialog));
    EXPECT_TRUE(shown(scrim));
    // Both groups are active but still transparent: the fade starts from 0 and needs frames to
    // advance.
    EXPECT_EQ(dialog->alpha(), 0.0f);
    EXPECT_EQ(scrim->alpha(), 0.0f);
    Frame(0.25f);
    EXPECT_EQ(dialog->alpha(), 1.0f);
    EXPECT_EQ(scrim->alpha(), 1.0f);
    EXPECT_EQ(message->text(), "previous text");
}

TEST_F(ExitDialogTest, HideRemovesTheDialogAtOnceAndFadesTheScrim) {
    ExitDialog& exit = Make(false, Wiring::Ar);
    exit.ShowConfirmationScreen();
    Frame(0.25f);
    exit.Hide();
    EXPECT_FALSE(shown(dialog));
    EXPECT_TRUE(shown(scrim));
    // Half of the scrim's fade: it must still be active and partly transparent.
    Frame(0.125f);
    EXPECT_GT(scrim->alpha(), 0.0f);
    EXPECT_LT(scrim->alpha(), 1.0f);
    Frame(0.125f);
    EXPECT_FALSE(shown(scrim));
    EXPECT_EQ(scrim->alpha(), 1.0f);  // ready for the next fade-in
}

TEST_F(ExitDialogTest, ReopeningDuringTheScrimFadeKeepsTheScrim) {
    ExitDialog& exit = Make(false, Wiring::Ar);
    exit.ShowConfirmationScreen();
    Frame(0.25f);
    exit.Hide();
    Frame(0.125f);
    exit.ShowConfirmationScreen();  // the user taps exit again at once
    // Half a second is well past the end of the interrupted fade-out. If that were still running,
    // it would have switched the scrim off by now.
    Frames(4, 0.125f);
    EXPECT_TRUE(shown(dialog));
    EXPECT_TRUE(shown(scrim));
    EXPECT_EQ(scrim->alpha(), 1.0f);

    exit.Hide();  // and cancelling while the dialog still fades in
    exit.ShowConfirmationScreen();
    // A quarter of the fade-in, so the next Hide arrives while both groups are still partly
    // transparent.
    Frame(0.0625f);
    exit.Hide();
    // Runs past both fades, so a fade-in left over from the reopening cannot bring the dialog or
    // the scrim back unnoticed.
    Frames(4, 0.125f);
    EXPECT_FALSE(shown(dialog));
    EXPECT_FALSE(shown(scrim));
}

}  // namespace
}  // namespace orrin
