// The init step on its own, for what the AR capture scene does not show: a scene without an AR
// session, bad requests, an inactive step and the exact help requests of the tutorial.

#include "steps/ProcessInitManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ar/ArCoachingOverlay.h"
#include "ar/ArPlaneManager.h"
#include "ar/ArSession.h"
#include "bridge/ConfigManager.h"
#include "bridge/HostInterfaceService.h"
#include "capture/ArManager.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "scenes/InitStepLayout.h"
#include "support/EngineFixture.h"
#include "support/RecordingNativeInterface.h"

namespace orrin {
namespace {

using platform::SceneObject;

class ProcessInitManagerTest : public testing::EngineFixture {
protected:
    ProcessInitManagerTest() {
        scene().CreateObject("ConfigManager").AddComponent<ConfigManager>();
        camera = &scene().CreateObject("AR Camera").AddComponent<platform::Camera>();
        // The step's AR controller, asleep: it follows no camera and holds no configuration of
        // its own, so the step works from the scene's. The step switches its plane detection.
        SceneObject& arObject = scene().CreateObject("ArManager");
        arObject.SetActive(false);
        arManager = &arObject.AddComponent<ArManager>();
        arManager->PlaneManager = &arObject.AddComponent<ar::ArPlaneManager>();
    }

    ArCaptureConfig& config() { return *ConfigManager::Current(); }

    // The step with its interface, started; with an AR session (and its coaching overlay) when
    // asked for.
    void StartStep(bool withSession) {
        if (withSession) {
            SceneObject& sessionObject = scene().CreateObject("AR Session");
            sessionObject.AddComponent<ar::ArSession>();
            overlay = &sessionObject.AddComponent<ar::ArCoachingOverlay>();
        }
        HostInterfaceService::Set(player, host);
        SceneObject& stepObject = scene().CreateObject("ProcessInitManager");
        stepObject.SetActive(false);
        step = &stepObject.AddComponent<ProcessInitManager>();
        InitStepLayout::Build(scene(), *step, stepObject);
        step->ArManager = arManager;
        stepObject.SetActive(true);
        Frame();
    }
    // Frames as the AR controller runs them while the floor is unknown.
    void CameraFrames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
            step->OnCameraUpdated(*camera);
        }
    }

    std::shared_ptr<testing::RecordingNativeInterface> host =
        std::make_shared<testing::RecordingNativeInterface>();
    platform::Camera* camera = nullptr;
    ArManager* arManager = nullptr;
    ar::ArCoachingOverlay* overlay = nullptr;
    ProcessInitManager* step = nullptr;
};

TEST_F(ProcessInitManagerTest, WithoutAnArSessionTheFloorWarningShowsEveryTenSeconds) {
    StartStep(false);
    int shows = 0;
    WarningType before = step->currentWarning;
    // 25 * 60 = 1500 frames are 25 seconds at 60 frames a second. A warning every ten seconds fits
    // in twice, at about 10 and 20 seconds; a third would need 30.
    for (int i = 0; i < 25 * 60; ++i) {
        CameraFrames(1);
        // Counts changes to a warning, not frames with one: a warning that stays up for many
        // frames adds one, and the change back to NONE adds nothing.
        if (step->currentWarning != before && step->currentWarning != WarningType::NONE) {
            EXPECT_EQ(step->currentWarning, WarningType::FLOOR_TOO_UNIFORM);
            ++shows;
        }
        before = step->currentWarning;
    }
    EXPECT_EQ(shows, 2);
    EXPECT_TRUE(bridge.errors.empty());
}

TEST_F(ProcessInitManagerTest, NoneIsNoWarningToShow) {
    StartStep(true);
    Frames(61);
    step->ShowWarningMessage(WarningType::TOO_FAST, false);
    // Asking for NONE is not a way to hide a warning: TOO_FAST stays current, and the two calls
    // together leave a single error at the bridge.
    step->ShowWarningMessage(WarningType::NONE, false);
    EXPECT_EQ(step->currentWarning, WarningType::TOO_FAST);
    EXPECT_EQ(bridge.errors.size(), 1u);
}

TEST_F(ProcessInitManagerTest, AnInactiveStepNeitherShowsNorHidesWarnings) {
    StartStep(true);
    Frames(61);
    step->OnLightingTooDark();
    ASSERT_EQ(step->currentWarning, WarningType::TOO_DARK);

    step->Disable();
    // Both directions are tried while the step is off, one call that would clear TOO_DARK and one
    // that would replace it. The same OnLightLevelCorrect call clears it after reactivation, which
    // shows that the inactive state made the difference.
    step->OnLightLevelCorrect();
    step->ShowWarningMessage(WarningType::TOO_FAST, true);
    EXPECT_EQ(step->currentWarning, WarningType::TOO_DARK);

    step->gameObject().SetActive(true);
    step->OnLightLevelCorrect();
    EXPECT_EQ(step->currentWarning, WarningType::NONE);
}

TEST_F(ProcessInitManagerTest, TheTutorialAsksTheHostPageByPageAndNeedsAnArSession) {
    struct Case {
        bool withSession;
        std::vector<std::string> requests;
    };
    // Without a session first: the session made for the other case stays in the scene.
    const Case cases[] = {
        {false, {}},
        {true,
         {"ToggleHelpMessage LIDAR_PLANES on", "ToggleHelpMessage  off",
          "ToggleHelpMessage LIDAR_CORNERS on", "ToggleHelpMessage LIDAR_WINDOORS on",
          "ToggleHelpMessage  off"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.withSession);
        host->operations.clear();
        config().AiConfig.IsLidarPrototypeEnabled = true;
        StartStep(c.withSession);
        // Four closes against the three pages in the list: the exact comparison would catch a page
        // asked for twice or one beyond the last. A step index of -1 means that no page is open.
        for (int closed = 0; closed < 4; ++closed) {
            step->OnHelpMessageClosed();
        }
        EXPECT_EQ(host->operations, c.requests);
        EXPECT_EQ(step->currentLidarTutorialStep, -1);
        step->gameObject().Destroy();
    }
}

TEST_F(ProcessInitManagerTest, OnlyAConfiguredHostInitProcessIsSwitchedOff) {
    for (const bool configured : {true, false}) {
        SCOPED_TRACE(configured);
        config().IsUsingNativeInitProcess = configured;
        StartStep(true);
        // The overlay is switched on first, so that the two rounds differ visibly: with a
        // configured host process the call turns it off without animation, otherwise the overlay
        // and its last change stay as they were.
        overlay->ActivateCoaching(true);
        ASSERT_EQ(step->IsUsingNativeInitProcess(), configured);

        step->ForceDisableNativeInit();
        EXPECT_FALSE(step->IsUsingNativeInitProcess());
        EXPECT_EQ(step->forceDisablingNativeInitProcess, configured);
        EXPECT_EQ(overlay->isActive(), !configured);
        EXPECT_TRUE(overlay->lastChangeAnimated() != configured) << "switched off unanimated";
        // The session object goes too, because StartStep(true) makes a new one in the second round
        // and `overlay` has to refer to that one.
        overlay->gameObject().Destroy();
        step->gameObject().Destroy();
        Frame();
    }
}

}  // namespace
}  // namespace orrin
