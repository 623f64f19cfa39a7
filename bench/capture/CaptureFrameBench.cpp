// Whole frames of the AR capture with a room of 40 corners, against the 60 Hz frame budget:
// the aim following a moving camera in the corner step, and the height raycast against 40 walls.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "api/Module.h"
#include "capture/ArManager.h"
#include "capture/CaptureProcessManager.h"
#include "orrin/orrin.h"
#include "platform/math/Quat.h"
#include "support/AllocationCounter.h"

namespace orrin::bench {
namespace {

constexpr int kCorners = 40;
constexpr float kFloorY = -1.2f;
constexpr float kRoomRadius = 3.0f;
constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

// A module in the AR capture scene with 40 corners placed on a circle round the origin.
class CaptureRoom {
public:
    CaptureRoom() : dataDir_(MakeDataDir()) {
        orrin_options options = ORRIN_OPTIONS_INIT;
        options.data_dir = dataDir_.c_str();
        options.screen_width = 1080;
        options.screen_height = 1920;
        options.device_model = "BenchPhone";
        module_ = orrin_create(&options, nullptr);
        orrin_send_message(module_, "BootstrapScene", "OnNativeMessageReceived", R"({"Type":100})");
        orrin_frame(module_, kDelta);

        orrin_plane floor{};
        floor.id = {0, 1};
        floor.pose = orrin_pose{{0.0f, kFloorY, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
        floor.size[0] = 10.0f;
        floor.size[1] = 10.0f;
        floor.alignment = ORRIN_PLANE_ALIGNMENT_HORIZONTAL_UP;
        orrin_ar_planes_changed(module_, &floor, 1, nullptr, 0, nullptr, 0);
        orrin_frame(module_, kDelta);
        // A first capture: the corner step's introduction is closed as a user would.
        orrin_press(module_, "CornerFirstUseCloseButton");
        orrin_frame(module_, kDelta);

        for (int i = 0; i < kCorners; ++i) {
            const float angle = static_cast<float>(i) * 2.0f * 3.14159265f / kCorners;
            LookDownAt(kRoomRadius * std::cos(angle), kRoomRadius * std::sin(angle));
            orrin_frame(module_, kDelta);
            Inside([] { ArManager::Instance().OnAddCornerClick(false, false); });
        }
    }
    ~CaptureRoom() {
        orrin_destroy(module_);
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }
    CaptureRoom(const CaptureRoom&) = delete;
    CaptureRoom& operator=(const CaptureRoom&) = delete;

    void LookDownAt(float x, float z) { SetCamera(x, 0.0f, z, platform::Quat::Euler(90, 0, 0)); }
    void SetCamera(float x, float y, float z, platform::Quat rotation) {
        const orrin_pose pose{{x, y, z}, {rotation.x, rotation.y, rotation.z, rotation.w}};
        orrin_ar_camera(module_, &pose);
    }
    // Closes the room and the height step's introduction, so the step follows the aim.
    void CloseRoom() {
        Inside([] { CaptureProcessManager::Instance().OnRoomClosed(); });
        orrin_frame(module_, kDelta);
        orrin_press(module_, "HeightFirstUseCloseButton");
        orrin_frame(module_, kDelta);
    }
    void Frame() { orrin_frame(module_, kDelta); }

    template <class F>
    void Inside(F&& work) {
        api::Module::Entry entry(module_->module);
        work();
    }

    static constexpr float kDelta = 1.0f / 60.0f;

private:
    // A fresh directory each time, so stored first-use flags never carry over between runs.
    static std::string MakeDataDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "orrin-bench-XXXXXX").string();
        const char* made = mkdtemp(pattern.data());
        return made != nullptr ? std::string(made)
                               : std::filesystem::temp_directory_path().string();
    }

    std::string dataDir_;
    orrin_module* module_ = nullptr;
};

// Runs `step` then one frame per iteration; reports the frame's share of the 60 Hz budget and
// the allocations per frame.
template <class Step>
void MeasureFrames(benchmark::State& state, CaptureRoom& room, Step step) {
    for (int warm = 0; warm < 10; ++warm) {
        step(warm);
        room.Frame();
    }
    double seconds = 0.0;
    const uint64_t allocationsBefore = AllocationCount();
    int iteration = 0;
    for (auto _ : state) {
        step(iteration++);
        const auto start = std::chrono::steady_clock::now();
        room.Frame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const uint64_t allocations = AllocationCount() - allocationsBefore;
    const auto frames = static_cast<double>(state.iterations());
    state.counters["budget_ratio"] = benchmark::Counter(seconds / frames / kFrameBudgetSeconds);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / frames);
}

void BM_FrameCorners40(benchmark::State& state) {
    CaptureRoom room;
    // The aim swings between two points inside the room, far enough apart to move every frame.
    MeasureFrames(state, room,
                  [&room](int i) { room.LookDownAt(i % 2 == 0 ? 0.5f : -0.5f, 0.25f); });
}
BENCHMARK(BM_FrameCorners40);

void BM_FrameHeight40(benchmark::State& state) {
    CaptureRoom room;
    room.CloseRoom();
    // Level from the room's centre, turning so the ray meets a different wall each frame.
    MeasureFrames(state, room, [&room](int i) {
        room.SetCamera(0.0f, kFloorY + 2.5f, 0.0f,
                       platform::Quat::Euler(-5.0f, static_cast<float>(i % 36) * 10.0f, 0.0f));
    });
}
BENCHMARK(BM_FrameHeight40);

}  // namespace
}  // namespace orrin::bench
