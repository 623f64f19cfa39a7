// Whole frames of a desktop capture with a room of 40 corners, the aim following the mouse,
// against the frames of the same room on a device (the camera's pose fed, the aim through the
// screen's centre), measured side by side in the same run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "api/Module.h"
#include "capture/ArManager.h"
#include "orrin/orrin.h"
#include "platform/math/Quat.h"
#include "platform/render/Camera.h"
#include "support/AllocationCounter.h"
#include "support/BenchDataDir.h"
#include "support/CaptureRoom.h"
#include "support/FrameRatio.h"

namespace orrin::bench {
namespace {

constexpr float kDesktopRoomRadius = 1.5f;  // metres, round the floor point under the camera
constexpr float kDesktopCameraHeight = 6.0f;

// A desktop module with 40 corners on a circle, placed with the mouse, the camera raised by the
// host to look straight down at the whole room.
class DesktopRoom {
public:
    DesktopRoom() : dataDir_(MakeBenchDataDir("orrin-bench-desktop")) {
        orrin_options options = ORRIN_OPTIONS_INIT;
        options.data_dir = dataDir_.c_str();
        options.screen_width = 1080;
        options.screen_height = 1920;
        options.desktop_substitutes = 1;
        module_ = orrin_create(&options, nullptr);
        orrin_send_message(module_, "BootstrapScene", "OnNativeMessageReceived", R"({"Type":100})");
        Frame();
        Frame();
        orrin_press(module_, "CornerFirstUseCloseButton");
        const platform::Quat down = platform::Quat::Euler(90.0f, 0.0f, 0.0f);
        const orrin_pose pose{{0.0f, kDesktopCameraHeight, 0.0f}, {down.x, down.y, down.z, down.w}};
        orrin_ar_camera(module_, &pose);
        Frame();
        for (int i = 0; i < kCorners; ++i) {
            const float angle = static_cast<float>(i) * 2.0f * 3.14159265f / kCorners;
            MouseAt(kDesktopRoomRadius * std::cos(angle), kDesktopRoomRadius * std::sin(angle));
            Frame();
            orrin_press(module_, "AddCornerButton");
            Frame();
        }
    }
    ~DesktopRoom() {
        orrin_destroy(module_);
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }
    DesktopRoom(const DesktopRoom&) = delete;
    DesktopRoom& operator=(const DesktopRoom&) = delete;

    // The mouse over the floor point (x, z).
    void MouseAt(float x, float z) {
        platform::Vec3 screen;
        {
            api::Module::Entry entry(module_->module);
            screen = ArManager::Instance()->GetCurrentCamera()->WorldToScreenPoint({x, 0.0f, z});
        }
        orrin_mouse(module_, screen.x, screen.y, 0, 0.0f);
    }
    void Frame() { orrin_frame(module_, CaptureRoom::kDelta); }
    int Corners() {
        int count = 0;
        api::Module::Entry entry(module_->module);
        count = ArManager::Instance()->GetCornersCount();
        return count;
    }

private:
    std::string dataDir_;
    orrin_module* module_ = nullptr;
};

void SwingMouse(DesktopRoom& room, int i) {
    room.MouseAt(i % 2 == 0 ? 0.5f : -0.5f, 0.25f);
}

void BM_FrameDesktopCorners40(benchmark::State& state) {
    DesktopRoom desktop;
    CaptureRoom device;
    if (desktop.Corners() != kCorners) {
        state.SkipWithError("the mouse placed fewer corners than asked");
        return;
    }
    for (int warm = 0; warm < 10; ++warm) {
        SwingMouse(desktop, warm);
        desktop.Frame();
        SwingAim(device, warm);
        device.Frame();
    }
    const uint64_t allocationsBefore = AllocationCount();
    int step = 0;
    for (auto _ : state) {
        SwingMouse(desktop, step++);
        const auto start = Clock::now();
        desktop.Frame();
        state.SetIterationTime(Seconds(start, Clock::now()));
    }
    const uint64_t allocations = AllocationCount() - allocationsBefore;
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(allocations) / static_cast<double>(state.iterations()));

    // Desktop and device frames side by side in batches, compared by their fastest batches.
    constexpr int kBatches = 60;
    constexpr int kPerBatch = 10;
    double fastestDesktop = 1e9;
    double fastestDevice = 1e9;
    for (int batch = 0; batch < kBatches; ++batch) {
        double desktopSeconds = 0.0;
        double deviceSeconds = 0.0;
        for (int i = 0; i < kPerBatch; ++i) {
            SwingMouse(desktop, step);
            SwingAim(device, step++);
            const auto desktopStart = Clock::now();
            desktop.Frame();
            const auto deviceStart = Clock::now();
            device.Frame();
            const auto end = Clock::now();
            desktopSeconds += Seconds(desktopStart, deviceStart);
            deviceSeconds += Seconds(deviceStart, end);
        }
        fastestDesktop = std::min(fastestDesktop, desktopSeconds);
        fastestDevice = std::min(fastestDevice, deviceSeconds);
    }
    state.counters["ratio_to_device_frame"] = benchmark::Counter(fastestDesktop / fastestDevice);
}
BENCHMARK(BM_FrameDesktopCorners40)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orrin::bench
