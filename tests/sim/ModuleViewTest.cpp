// What the simulated user sees of the module: the interface objects and the capture, read
// through inspection only.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "orrin/orrin.h"
#include "sim/ModuleView.h"
#include "support/TestHost.h"

namespace orrin::sim {
namespace {

class ModuleViewTest : public ::testing::Test {
protected:
    ModuleViewTest() {
        // The initialiser fills in the options this fixture does not set.
        orrin_options options = ORRIN_OPTIONS_INIT;
        options.data_dir = dir.c_str();
        options.screen_width = 1080;
        options.screen_height = 1920;
        module = orrin_create(&options, nullptr);
    }
    // This runs before the members are destroyed, so the module is gone before its data directory
    // is.
    ~ModuleViewTest() override { orrin_destroy(module); }

    testing::TempDir dataDir;
    // Declared after dataDir, which it is read from, and kept as a member so that the pointer from
    // c_str() outlives the constructor.
    const std::string dir = dataDir.str();
    orrin_module* module = nullptr;
    ModuleView view;
};

TEST_F(ModuleViewTest, OutsideTheCaptureThereIsNoCaptureAndNothingToPress) {
    // Index 0 is the scene the module starts in; the capture scene opened in the next test is
    // index 1.
    EXPECT_EQ(ModuleView::SceneIndex(module), 0);
    ASSERT_TRUE(view.Refresh(module));
    EXPECT_FALSE(view.capture().present);
    EXPECT_FALSE(view.IsPressable("ExitButton"));
}

TEST_F(ModuleViewTest, InTheCaptureOnlyShownControlsArePressable) {
    ASSERT_EQ(
        orrin_send_message(module, "BootstrapScene", "OnNativeMessageReceived", R"({"Type":100})"),
        ORRIN_OK);
    // The message is sent first and a frame run after it, before the capture scene is looked at.
    orrin_frame(module, 1.0f / 60.0f);
    EXPECT_EQ(ModuleView::SceneIndex(module), 1);
    ASSERT_TRUE(view.Refresh(module));
    const CaptureView& capture = view.capture();
    EXPECT_TRUE(capture.present);
    EXPECT_EQ(capture.state, "Init");
    EXPECT_TRUE(capture.corners.empty());
    EXPECT_FALSE(capture.hasAim);
    EXPECT_FALSE(capture.hasPrimaryPlane);

    EXPECT_TRUE(view.IsPressable("ExitButton"));
    // The button exists in the scene, but being pressable also requires that it is shown.
    EXPECT_FALSE(view.IsPressable("ExitConfirmButton")) << "its dialog is closed";
    EXPECT_FALSE(view.IsPressable("NoSuchButton"));
    // The search goes by the end of the name, so it returns a list, and the test looks only for
    // the one button it knows.
    const auto exits = view.PressableEndingWith("Button");
    EXPECT_NE(std::find(exits.begin(), exits.end(), "ExitButton"), exits.end());
}

TEST_F(ModuleViewTest, ARefusedInspectionKeepsTheLastView) {
    ASSERT_TRUE(view.Refresh(module));
    // A null module is refused with false, and the view keeps what the successful refresh before
    // it had read.
    EXPECT_FALSE(view.Refresh(nullptr));
    EXPECT_FALSE(view.capture().present);
    EXPECT_EQ(ModuleView::SceneIndex(nullptr), -1);
}

}  // namespace
}  // namespace orrin::sim
