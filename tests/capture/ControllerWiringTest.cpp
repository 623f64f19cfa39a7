// The capture controllers check the references their scene sets once, when they wake.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "capture/ArManager.h"
#include "capture/CaptureProcessManager.h"
#include "platform/runtime/Player.h"
#include "platform/scene/Scene.h"
#include "scenes/ArCaptureSceneLayout.h"
#include "scenes/SceneCatalog.h"
#include "support/EngineFixture.h"

namespace orrin {
namespace {

constexpr int kCutScene = 40;

// The AR capture scene as its layout builds it, but for one reference cut before anything
// wakes.
class ControllerWiringTest : public testing::EngineFixture {
protected:
    using Cut = std::function<void(ArManager&, CaptureProcessManager&)>;

    void Open(Cut cut) {
        SceneCatalog::RegisterAll(player);
        player.RegisterScene(kCutScene, "CutArCapture", [cut](platform::Scene& scene) {
            ArCaptureSceneLayout::Build(scene);
            cut(*scene.player().FindObjectOfType<ArManager>(),
                *scene.player().FindObjectOfType<CaptureProcessManager>());
        });
        bridge.errors.clear();
        ASSERT_TRUE(player.LoadScene(kCutScene));
        Frames(3);
        arManager = player.FindObjectOfType<ArManager>();
        process = player.FindObjectOfType<CaptureProcessManager>();
    }

    ArManager* arManager = nullptr;
    CaptureProcessManager* process = nullptr;
};

TEST_F(ControllerWiringTest, TheSceneAsBuiltWiresBothControllers) {
    Open([](ArManager&, CaptureProcessManager&) {});
    EXPECT_TRUE(bridge.errors.empty()) << bridge.errors.front();
    EXPECT_TRUE(process->isWired());
    EXPECT_TRUE(arManager->isWired());
    EXPECT_TRUE(arManager->enabled());
}

struct CutCase {
    const char* name;
    std::function<void(ArManager&, CaptureProcessManager&)> cut;
    const char* line;  // the one error line
};

class ControllerWiringCutTest : public ControllerWiringTest,
                                public ::testing::WithParamInterface<CutCase> {};

TEST_P(ControllerWiringCutTest, OneErrorLineNamesTheMissingReferenceAndNothingBreaks) {
    const CutCase& c = GetParam();
    Open(c.cut);
    ASSERT_EQ(bridge.errors.size(), 1u);
    EXPECT_EQ(bridge.errors.front(), c.line);
    // Either controller missing a reference leaves the AR controller out of the frames.
    EXPECT_FALSE(arManager->isWired());
    EXPECT_FALSE(arManager->enabled());
    EXPECT_EQ(process->CurrentCaptureState, CaptureState::Init);

    // What the controls and the host reach does nothing, and says so where the host asked.
    bridge.errors.clear();
    if (!process->isWired()) {
        process->Undo();
        process->OnHeightSet(2.5f);
        process->FinishCapture();
        process->OnExitClick();
        EXPECT_EQ(process->InvokeOperation("OnExitClick", ""), platform::OperationResult::Refused);
        EXPECT_FALSE(process->isFinished());
        EXPECT_EQ(process->CurrentCaptureState, CaptureState::Init);
        EXPECT_EQ(bridge.errors.size(), 1u);
    }
    Frames(3);
}

// Each controller's own references and the one each holds of the other.
INSTANTIATE_TEST_SUITE_P(
    Cuts, ControllerWiringCutTest,
    ::testing::Values(
        CutCase{"state_machine_without_a_step",
                [](ArManager&, CaptureProcessManager& p) { p.ProcessWindoorsManager = nullptr; },
                "CaptureProcessManager: the scene left unset: ProcessWindoorsManager"},
        CutCase{"state_machine_without_the_undo_fade",
                [](ArManager&, CaptureProcessManager& p) { p.UndoButtonCanvas = nullptr; },
                "CaptureProcessManager: the scene left unset: UndoButtonCanvas"},
        CutCase{"state_machine_without_the_ar_controller",
                [](ArManager&, CaptureProcessManager& p) { p.ArManager = nullptr; },
                "CaptureProcessManager: the scene left unset: ArManager"},
        CutCase{"ar_controller_without_the_camera",
                [](ArManager& a, CaptureProcessManager&) { a.ArCamera = nullptr; },
                "ArManager: the scene left unset: ArCamera"},
        CutCase{"ar_controller_without_the_depth_planes",
                [](ArManager& a, CaptureProcessManager&) { a.AiPlaneManager = nullptr; },
                "ArManager: the scene left unset: AiPlaneManager"},
        CutCase{"ar_controller_without_the_state_machine",
                [](ArManager& a, CaptureProcessManager&) { a.CaptureProcessManager = nullptr; },
                "ArManager: the scene left unset: CaptureProcessManager"},
        CutCase{"ar_controller_without_two",
                [](ArManager& a, CaptureProcessManager&) {
                    a.PlaneManager = nullptr;
                    a.DottedLineRenderer = nullptr;
                },
                "ArManager: the scene left unset: PlaneManager, DottedLineRenderer"}),
    [](const ::testing::TestParamInfo<CutCase>& info) { return info.param.name; });

}  // namespace
}  // namespace orrin
