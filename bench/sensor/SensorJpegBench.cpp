// The sensor capture's frame sender on a 1920 x 1080 device camera. `ratio`: the main-thread
// time of the frame on which a picture is due (the capturer lends the picture shown and hands it
// to the worker) against one memcpy of the picture's bytes, in the same iterations; the worker
// is waited for outside the timed region. The whole frame is timed, so the figure also holds the
// frame's own fixed cost. `encode_ratio` (for information): the worker's encode, from the hand-off
// until the worker is idle again, against a bare TurboJPEG encode of the same picture at quality
// 75 with the same subsampling, on the benchmark's thread. `frame_allocations`: heap allocations
// over all the device frames shown (the preview's path), once its buffers exist.

#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "ar/ArFeed.h"
#include "ar/DeviceCameraManager.h"
#include "imaging/CameraPreview.h"
#include "platform/host/HostBridge.h"
#include "platform/image/ImageView.h"
#include "platform/render/Texture2D.h"
#include "platform/runtime/Player.h"
#include "platform/runtime/WorkerPool.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RawImage.h"
#include "sensor/SensorCameraCapturer.h"
#include "support/AllocationCounter.h"
#include "support/BenchDataDir.h"

namespace orrin::bench {
namespace {

using SensorClock = std::chrono::steady_clock;

constexpr int kSensorWidth = 1920;
constexpr int kSensorHeight = 1080;

double SensorSeconds(SensorClock::time_point from, SensorClock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

double SensorMedian(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// The engine with the sensor capture's camera side: device cameras fed through the AR feed, the
// preview's image, and the capturer. The data directory is in memory, so the file writes (not
// timed anyway) do not wait on a disk.
struct SensorBenchScene {
    std::string dir = MakeBenchDataDir("orrin-sensor-bench", "/dev/shm");
    platform::NullHostBridge host;
    platform::Player player{Settings(dir), host};
    platform::Player::Scope scope{player};
    ar::DeviceCameraManager* cameras = nullptr;
    platform::RawImage* image = nullptr;
    SensorCameraCapturer* capturer = nullptr;
    // NV21, as device cameras deliver it.
    std::vector<uint8_t> luma = std::vector<uint8_t>(size_t{kSensorWidth} * kSensorHeight);
    std::vector<uint8_t> chroma = std::vector<uint8_t>(size_t{kSensorWidth} * kSensorHeight / 2);

    static platform::PlayerSettings Settings(const std::string& dataDir) {
        platform::PlayerSettings settings;
        settings.dataDir = dataDir;
        return settings;
    }

    SensorBenchScene() {
        player.RegisterScene(0, "Sensor", [](platform::Scene&) {});
        player.LoadScene(0);
        platform::Scene& scene = *player.activeScene();
        cameras = &scene.CreateObject("Device Cameras").AddComponent<ar::DeviceCameraManager>();
        ar::ArFeed::Attach(player, *cameras);
        Feed(0);
        platform::SceneObject& previewObject = scene.CreateObject("Camera Image");
        image = &previewObject.AddComponent<platform::RawImage>();
        auto& preview = previewObject.AddComponent<CameraPreview>();
        preview.CameraImage = image;
        preview.DeviceCameras = cameras;
        capturer = &scene.CreateObject("Capturer").AddComponent<SensorCameraCapturer>();
        capturer->CameraImage = image;
        capturer->refreshRate = 0.5f;
        player.RunFrame(0.0f);
    }
    ~SensorBenchScene() {
        player.workers().Drain();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    void Feed(int seed) {
        for (size_t i = 0; i < luma.size(); i += 61) {
            luma[i] = static_cast<uint8_t>(i * 7 + seed);
        }
        for (size_t i = 0; i < chroma.size(); i += 37) {
            chroma[i] = static_cast<uint8_t>(i * 3 + seed);
        }
        const platform::ImageView view{platform::PixelFormat::NV21,
                                       kSensorWidth,
                                       kSensorHeight,
                                       {luma.data(), chroma.data()},
                                       {kSensorWidth, kSensorWidth}};
        ar::ArFeed::DeviceCameraFrame(player, "back", false, view);
    }
    // Until the worker is idle and the host has been told.
    void Settle() {
        for (int i = 0; i < 3; ++i) {
            player.workers().Drain();
            player.RunFrame(0.0f);
        }
    }
};

void BM_SensorJpeg(benchmark::State& state) {
    SensorBenchScene bench;
    for (int i = 0; i < 8; ++i) {  // the preview's buffers come into being
        bench.Feed(i);
        bench.player.RunFrame(0.0f);
    }
    const size_t pictureBytes = size_t{kSensorWidth} * kSensorHeight * 3;
    std::vector<uint8_t> copyFrom(pictureBytes, 1);
    std::vector<uint8_t> copyTo(pictureBytes, 2);
    tjhandle compressor = tjInitCompress();
    unsigned char* bareJpeg = nullptr;
    unsigned long bareSize = 0;

    std::vector<double> ratios;
    std::vector<double> encodeRatios;
    uint64_t frameAllocations = 0;
    int seed = 8;
    for (auto _ : state) {
        state.PauseTiming();
        const uint64_t before = AllocationCount();
        bench.Feed(++seed);
        bench.player.RunFrame(0.0f);
        frameAllocations += AllocationCount() - before;
        state.ResumeTiming();

        const auto dueStart = SensorClock::now();
        bench.player.RunFrame(0.6f);  // a frame sent is due
        const auto dueEnd = SensorClock::now();

        state.PauseTiming();
        const bool handed = bench.capturer->isEncoding();
        bench.player.workers().Drain();
        const auto encodeEnd = SensorClock::now();
        bench.Settle();

        const auto copyStart = SensorClock::now();
        std::memcpy(copyTo.data(), copyFrom.data(), pictureBytes);
        benchmark::DoNotOptimize(copyTo.data());
        benchmark::ClobberMemory();
        const auto copyEnd = SensorClock::now();

        const std::span<const uint8_t> shown = bench.image->texture()->GetRawTextureData();
        const auto bareStart = SensorClock::now();
        tjCompress2(compressor, shown.data(), kSensorWidth, kSensorWidth * 3, kSensorHeight,
                    TJPF_RGB, &bareJpeg, &bareSize, TJSAMP_420, 75, TJFLAG_BOTTOMUP);
        const auto bareEnd = SensorClock::now();
        if (!handed) {
            state.SkipWithError("the due frame was not handed to the worker");
            break;
        }
        ratios.push_back(SensorSeconds(dueStart, dueEnd) / SensorSeconds(copyStart, copyEnd));
        encodeRatios.push_back(SensorSeconds(dueEnd, encodeEnd) /
                               SensorSeconds(bareStart, bareEnd));
        state.ResumeTiming();
    }
    tjFree(bareJpeg);
    tjDestroy(compressor);
    state.counters["ratio"] = SensorMedian(ratios);
    state.counters["encode_ratio"] = SensorMedian(encodeRatios);
    state.counters["frame_allocations"] = static_cast<double>(frameAllocations);
}

BENCHMARK(BM_SensorJpeg)->Unit(benchmark::kMicrosecond)->Iterations(60);

}  // namespace
}  // namespace orrin::bench
