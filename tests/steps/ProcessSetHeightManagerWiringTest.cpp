// The height step in a scene that left one of its references unset: it says which one when it
// wakes, and then does nothing, whatever it is asked.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/ConfigManager.h"
#include "capture/ArManager.h"
#include "capture/CaptureProcessManager.h"
#include "platform/math/Pose.h"
#include "platform/scene/SceneObject.h"
#include "scenes/HeightStepLayout.h"
#include "scenes/SceneBasics.h"
#include "steps/ProcessSetHeightManager.h"
#include "support/EngineFixture.h"
#include "support/RecordingNativeInterface.h"

namespace orrin {
namespace {

using platform::SceneObject;

class ProcessSetHeightManagerWiringTest : public testing::EngineFixture {
protected:
    ProcessSetHeightManagerWiringTest() { AddSceneServices(); }

    // What the step's labels, configuration reads and host calls need from the scene.
    void AddSceneServices() {
        testing::SetRecordingHost(player);
        SceneBasics::AddEventManager(scene());
        scene().CreateObject("ConfigManager").AddComponent<ConfigManager>();
    }

    // The two controllers stay asleep: only the step's own waking is under test.
    template <class T>
    T& Sleeping(const char* name) {
        SceneObject& object = scene().CreateObject(name);
        object.SetActive(false);
        return object.AddComponent<T>();
    }

    // The step as the AR capture builds it, hidden until its state begins.
    ProcessSetHeightManager& MakeStep() {
        SceneObject& object = scene().CreateObject("ProcessSetHeightManager");
        object.SetActive(false);
        auto& step = object.AddComponent<ProcessSetHeightManager>();
        HeightStepLayout::Build(scene(), step, object);
        step.ArManager = &Sleeping<ArManager>("ArManager");
        step.CaptureProcessManager = &Sleeping<CaptureProcessManager>("CaptureProcessManager");
        return step;
    }
};

TEST_F(ProcessSetHeightManagerWiringTest, AMissingReferenceIsNamedOnceAndTheStepStaysInactive) {
    struct Case {
        const char* missing;
        void (*unset)(ProcessSetHeightManager&);
    };
    const Case cases[] = {
        {"ArManager", [](ProcessSetHeightManager& step) { step.ArManager = nullptr; }},
        {"CaptureProcessManager",
         [](ProcessSetHeightManager& step) { step.CaptureProcessManager = nullptr; }},
        {"SetHeightPointer",
         [](ProcessSetHeightManager& step) { step.SetHeightPointer = nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        ProcessSetHeightManager& step = MakeStep();
        c.unset(step);
        SceneObject* button = step.SetHeightButton.get();
        bridge.errors.clear();

        step.Enable();  // wakes the step
        ASSERT_EQ(bridge.errors,
                  std::vector<std::string>{"ProcessSetHeightManager: the scene left unset: " +
                                           std::string(c.missing)});
        step.HideFirstUsePopup();
        step.UpdateHeight({{0.0f, 2.5f, 1.0f}, {}}, nullptr, 2.5f);
        step.SetHeightFromLidar(2.5f);
        step.OnHeightSetClick();
        Frames(3);
        step.Disable();

        EXPECT_EQ(bridge.errors.size(), 1u) << "nothing else is said";
        EXPECT_FALSE(step.IsInit());
        EXPECT_EQ(step.GetCurrentHeight(), 0.0f);
        EXPECT_FALSE(button->activeSelf());
        scene().DestroyAll();
        AddSceneServices();
    }
}

TEST_F(ProcessSetHeightManagerWiringTest, AFullyWiredStepSaysNothing) {
    ProcessSetHeightManager& step = MakeStep();
    step.Enable();
    EXPECT_TRUE(bridge.errors.empty());
    EXPECT_TRUE(step.gameObject().activeSelf());
}

}  // namespace
}  // namespace orrin
