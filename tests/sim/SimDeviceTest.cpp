// The simulated device against a real module through the C interface: the floor and the tables
// reach the module as planes, the capture starts on the floor, and the screen centre aims where
// the device is aimed.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "orrin/orrin.h"
#include "sim/CameraImage.h"
#include "sim/ModuleView.h"
#include "sim/RoomFile.h"
#include "sim/SimAssets.h"
#include "sim/SimDevice.h"
#include "sim/SimHost.h"
#include "support/TestHost.h"

namespace orrin::sim {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A module in the AR capture with the simulated host and device, and no user: the test moves
// the device itself.
class DeviceRun {
public:
    explicit DeviceRun(NoiseLevel level, std::uint64_t seed = 3)
        : noise_(level, seed), host_(transcript_, SimAssets::EnglishTranslations()) {
        std::string error;
        EXPECT_TRUE(RoomFile::BuiltIn("default", room_, error)) << error;
        device_ = std::make_unique<SimDevice>(room_, noise_, seed);
        orrin_options options = ORRIN_OPTIONS_INIT;
        options.screen_width = 1080;
        options.screen_height = 1920;
        const std::string dir = dataDir_.str();
        options.data_dir = dir.c_str();
        module_ = orrin_create(&options, &host_.callbacks());
        host_.SendFirstMessage(module_);
        device_->StartSession(0.0);
    }
    ~DeviceRun() { orrin_destroy(module_); }

    void Frame() {
        host_.Turn(module_, now_);
        device_->Step(module_, now_, kFrame);
        orrin_frame(module_, static_cast<float>(kFrame));
        now_ += kFrame;
        view_.Refresh(module_);
    }
    // Runs frames until `done` holds, for at most `seconds`; whether it came to hold.
    template <class Done>
    bool RunUntil(Done done, double seconds) {
        for (double end = now_ + seconds; now_ < end;) {
            Frame();
            if (done()) {
                return true;
            }
        }
        return false;
    }

    Room room_;
    Noise noise_;
    Transcript transcript_;
    SimHost host_;
    std::unique_ptr<SimDevice> device_;
    testing::TempDir dataDir_;
    orrin_module* module_ = nullptr;
    ModuleView view_;
    double now_ = 0.0;
};

TEST(SimDeviceTest, TheFloorArrivesSmallGrowsAndStartsTheCaptureAtItsHeight) {
    for (NoiseLevel level : {NoiseLevel::None, NoiseLevel::Default}) {
        DeviceRun run(level);
        const PlaneDetector& planes = run.device_->planes();
        // Looking at the floor ahead, as a user waiting for it does.
        run.device_->AimAt({run.room_.start.x, 0.0, run.room_.start.z + 1.2});

        ASSERT_TRUE(run.RunUntil([&] { return planes.floorReported(); }, 5.0));
        EXPECT_GE(run.now_, SimDevice::kTrackingSeconds + PlaneDetector::kFirstFloorSeconds);
        run.Frame();
        EXPECT_EQ(run.view_.capture().state, "Init") << "the first patch is too small";

        ASSERT_TRUE(run.RunUntil([&] { return run.view_.capture().state == "Corners"; }, 5.0));
        EXPECT_GE(planes.floorUpdates(), 1);
        ASSERT_TRUE(run.view_.capture().hasPrimaryPlane);
        const double floorY = run.noise_.FloorHeightError() - run.room_.start.eye;
        EXPECT_NEAR(run.view_.capture().primaryPlane.y, floorY, 1e-5);

        // The tables come later and change nothing: the floor stays the floor.
        ASSERT_TRUE(run.RunUntil(
            [&] { return planes.tablesReported() == static_cast<int>(run.room_.tables.size()); },
            5.0));
        run.Frame();
        EXPECT_NEAR(run.view_.capture().primaryPlane.y, floorY, 1e-5);
        EXPECT_EQ(run.device_->refusedCalls(), 0);
        EXPECT_TRUE(run.host_.errors().empty()) << run.host_.errors().front();
    }
}

TEST(SimDeviceTest, TheScreenCentreAimsExactlyWhereTheDeviceIsAimed) {
    DeviceRun run(NoiseLevel::None);
    run.device_->AimAt({run.room_.start.x, 0.0, run.room_.start.z + 1.2});
    ASSERT_TRUE(run.RunUntil([&] { return run.view_.capture().state == "Corners"; }, 10.0));
    // A first capture puts the aim away behind the corner step's introduction.
    run.Frame();
    ASSERT_EQ(orrin_press(run.module_, "CornerFirstUseCloseButton"), ORRIN_OK);

    struct Case {
        const char* what;
        Vec2 stand;
        Vec2 target;
    };
    const Case cases[] = {
        {"ahead", {1.5, 1.0}, {1.5, 2.2}},
        {"to the right", {1.5, 1.0}, {2.7, 1.0}},
        {"behind, after walking", {2.5, 2.0}, {2.0, 0.5}},
        {"a corner", {0.7, 0.7}, {0.0, 0.0}},
    };
    for (const Case& c : cases) {
        run.device_->WalkTo(c.stand);
        run.device_->AimAt({c.target.x, 0.0, c.target.z});
        ASSERT_TRUE(run.RunUntil([&] { return run.device_->SettledFor(0.1); }, 10.0)) << c.what;
        run.Frame();
        const CaptureView& capture = run.view_.capture();
        ASSERT_TRUE(capture.hasAim) << c.what;
        const Vec3 want = run.room_.ToWorld(c.target, 0.0);
        EXPECT_NEAR(capture.aim.x, want.x, 1e-4) << c.what;
        EXPECT_NEAR(capture.aim.z, want.z, 1e-4) << c.what;
        EXPECT_NEAR(capture.aim.y, want.y, 1e-4) << c.what;
    }
}

TEST(SimDeviceTest, ANewGoalEndsStillnessAndTheWalkTakesItsTime) {
    DeviceRun run(NoiseLevel::None);
    run.device_->AimAt({1.5, 0.0, 2.2});
    ASSERT_TRUE(run.RunUntil([&] { return run.device_->SettledFor(0.5); }, 5.0));
    run.device_->WalkTo({1.5, 1.9});  // 0.9 m: a second of walking
    EXPECT_FALSE(run.device_->SettledFor(1e-9));
    const double start = run.now_;
    ASSERT_TRUE(run.RunUntil([&] { return run.device_->SettledFor(kFrame / 2); }, 5.0));
    EXPECT_NEAR(run.now_ - start, 0.9 / SimDevice::kWalkSpeed, 2 * kFrame);
    EXPECT_EQ(run.device_->position(), (Vec2{1.5, 1.9}));
}

// The CPU image is one NV21 buffer, made once and sent again: the same pixels at the same address
// every time, full-size luma and a half-height interleaved chroma plane.
TEST(CameraImageTest, TheNv21ImageIsMadeOnceAndReused) {
    for (const auto& [width, height] : {std::pair{640, 480}, std::pair{1920, 1440}}) {
        CameraImage camera(width, height);
        const orrin_image& image = camera.Image();
        EXPECT_EQ(image.format, ORRIN_PIXEL_FORMAT_NV21);
        EXPECT_EQ(image.width, width);
        EXPECT_EQ(image.height, height);
        EXPECT_EQ(image.strides[0], width);
        EXPECT_EQ(image.strides[1], width);
        EXPECT_EQ(image.planes[1], image.planes[0] + width * height);
        EXPECT_EQ(camera.ByteCount(), width * height * 3 / 2);
        EXPECT_EQ(image.planes[1][width * height / 2 - 1], 128) << "neutral chroma";
        const orrin_image& again = camera.Image();
        EXPECT_EQ(&again, &image);
        EXPECT_EQ(again.planes[0], image.planes[0]);
    }
}

}  // namespace
}  // namespace orrin::sim
