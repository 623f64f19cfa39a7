// A frame of the sensor capture with 40 corners placed, against the 16.7 ms of a frame at 60 Hz:
// the host's pose message (type 6) and the frame that follows it, as a host streaming its
// tracker sends them. The pose swings the aim between two points on the floor, so the aim corner
// and the aim wall move every frame. The device camera is not fed, so no JPEG frame is made: the
// allocations counted are those of the steady state between two frames sent.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "orrin/orrin.h"
#include "support/AllocationCounter.h"
#include "support/BenchDataDir.h"

namespace orrin::bench {
namespace {

constexpr double kSensorFrameBudgetSeconds = 1.0 / 60.0;
constexpr float kSensorFrameDelta = 1.0f / 60.0f;
constexpr int kSensorCorners = 40;
constexpr float kSensorRoomRadius = 3.0f;
constexpr float kSensorEye = 1.6f;

// The pose text that turns the camera at eye height so the screen's centre meets (x, 0, z).
std::string SensorPoseAt(float x, float z) {
    constexpr float kDegrees = 57.29578f;
    const float pitch = std::atan2(kSensorEye, std::hypot(x, z)) * kDegrees;
    const float yaw = std::atan2(x, z) * kDegrees;
    return R"({"Type":6,"CameraPosition":{"x":0,"y":1.6,"z":0},"CameraRotation":{"x":)" +
           std::to_string(pitch) + R"(,"y":)" + std::to_string(yaw) +
           R"(,"z":0},"IsClosedDriftProcessed":false})";
}

class SensorRoom {
public:
    SensorRoom() : dataDir_(MakeBenchDataDir("orrin-bench-sensor")) {
        orrin_options options = ORRIN_OPTIONS_INIT;
        options.data_dir = dataDir_.c_str();
        options.screen_width = 2400;
        options.screen_height = 1080;
        options.device_model = "BenchPhone";
        module_ = orrin_create(&options, nullptr);
        orrin_send_message(module_, "BootstrapScene", "OnNativeMessageReceived", R"({"Type":101})");
        Send(R"({"Type":9,"FovX":1000,"FovY":750})");
        for (int i = 0; i < kSensorCorners; ++i) {
            const float angle = static_cast<float>(i) * 2.0f * 3.14159265f / kSensorCorners;
            Send(SensorPoseAt(kSensorRoomRadius * std::cos(angle),
                              kSensorRoomRadius * std::sin(angle)));
            Frame();
            orrin_press(module_, "AddCornerButton");
            // The host's answer to each press: an accepted corner.
            Send(R"({"Type":7,"Position":null,"Status":0,"IsDoor":false})");
        }
    }
    ~SensorRoom() {
        orrin_destroy(module_);
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }
    SensorRoom(const SensorRoom&) = delete;
    SensorRoom& operator=(const SensorRoom&) = delete;

    void Send(const std::string& text) {
        orrin_send_message(module_, "ArNativeMessageReceiver", "OnNativeMessageReceived",
                           text.c_str());
    }
    void Frame() { orrin_frame(module_, kSensorFrameDelta); }
    int32_t CornerCount() {
        const char* json = nullptr;
        orrin_inspect(module_, "objects", &json);
        int32_t count = 0;
        for (const char* at = json; at != nullptr && (at = std::strstr(at, R"("name":"Corner")"));
             ++at) {
            ++count;
        }
        return count;
    }

private:
    std::string dataDir_;
    orrin_module* module_ = nullptr;
};

void BM_SensorFrame(benchmark::State& state) {
    SensorRoom room;
    if (room.CornerCount() != kSensorCorners) {
        state.SkipWithError("the room does not hold its 40 corners");
        return;
    }
    // Made before the loop: the host's texts are its own memory, not the module's.
    const std::string poses[2] = {SensorPoseAt(0.5f, 1.5f), SensorPoseAt(-0.5f, 1.5f)};
    for (int warm = 0; warm < 10; ++warm) {
        room.Send(poses[warm % 2]);
        room.Frame();
    }
    double seconds = 0.0;
    const uint64_t allocationsBefore = AllocationCount();
    int iteration = 0;
    for (auto _ : state) {
        const std::string& pose = poses[iteration++ % 2];
        const auto start = std::chrono::steady_clock::now();
        room.Send(pose);
        room.Frame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const uint64_t allocations = AllocationCount() - allocationsBefore;
    const auto frames = static_cast<double>(state.iterations());
    state.counters["budget_ratio"] =
        benchmark::Counter(seconds / frames / kSensorFrameBudgetSeconds);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / frames);
}
BENCHMARK(BM_SensorFrame);

}  // namespace
}  // namespace orrin::bench
