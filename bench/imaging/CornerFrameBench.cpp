// One corner frame on the main thread, from a 1920 x 1440 NV21 CPU image to the hand-off of its
// RGB24 bytes, against the bare libyuv conversion of the same image in the same iterations.
//
// Each iteration, with the interval since the last corner frame passed: the camera frame that
// brings the image and starts the capture, and the two frames in which the conversion is taken
// and handed over, minus two plain frames of the same capture (so the capture's own frame work
// is not counted), then the anchor. The file write runs on the worker and is waited for outside
// the timing. The counter `ratio` is the median over the iterations of corner frame / anchor.
// libyuv calls the R, G, B byte order the module sends "RAW" (its "RGB24" is B, G, R); the anchor
// is the call the module's conversion makes.

#include <benchmark/benchmark.h>
#include <libyuv.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "imaging/ARCapturer.h"
#include "platform/runtime/Player.h"
#include "support/CaptureRoom.h"

namespace orrin::bench {
namespace {

using BenchClock = std::chrono::steady_clock;

double SecondsBetween(BenchClock::time_point from, BenchClock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

std::vector<uint8_t> CornerNoise(std::size_t count, uint32_t seed) {
    std::vector<uint8_t> bytes(count);
    uint32_t state = seed;
    for (uint8_t& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<uint8_t>(state >> 24);
    }
    return bytes;
}

void BM_CornerFrame(benchmark::State& state) {
    constexpr int kWidth = 1920;
    constexpr int kHeight = 1440;
    CaptureRoom room;
    room.LookDownAt(0.5f, 0.25f);
    room.Frame();
    room.Inside(
        [] { platform::Player::Current().FindObjectOfType<ARCapturer>()->StartCornerDetection(); });
    const std::vector<uint8_t> luma = CornerNoise(static_cast<std::size_t>(kWidth) * kHeight, 7);
    const std::vector<uint8_t> chroma =
        CornerNoise(static_cast<std::size_t>(kWidth) * kHeight / 2, 11);
    std::vector<uint8_t> anchorOut(static_cast<std::size_t>(kWidth) * kHeight * 3);
    const orrin_image image{
        ORRIN_PIXEL_FORMAT_NV21, kWidth, kHeight, {luma.data(), chroma.data()}, {kWidth, kWidth}};
    const orrin_camera_frame withImage{0, 0.0f, &image};
    orrin_module* module = room.module();

    std::vector<double> ratios;
    int64_t sent = 0;
    for (auto _ : state) {
        state.PauseTiming();
        orrin_frame(module, 2.1f);  // the interval passes
        const bool wanted = (orrin_ar_wanted(module) & ORRIN_WANT_CPU_IMAGE) != 0;
        state.ResumeTiming();

        const auto cornerStart = BenchClock::now();
        orrin_ar_camera_frame(module, &withImage);
        room.Frame();
        room.Frame();
        const auto cornerEnd = BenchClock::now();

        state.PauseTiming();
        const auto plainStart = BenchClock::now();
        room.Frame();
        room.Frame();
        const auto plainEnd = BenchClock::now();
        const auto anchorStart = BenchClock::now();
        libyuv::NV21ToRAW(luma.data(), kWidth, chroma.data(), kWidth, anchorOut.data(), kWidth * 3,
                          kWidth, kHeight);
        benchmark::DoNotOptimize(anchorOut.data());
        benchmark::ClobberMemory();
        const auto anchorEnd = BenchClock::now();
        // The write runs on the worker: it is let finish here, outside the timing.
        room.Inside([] { platform::Player::Current().workers().Drain(); });
        room.Frame();
        sent += wanted ? 1 : 0;
        const double corner =
            SecondsBetween(cornerStart, cornerEnd) - SecondsBetween(plainStart, plainEnd);
        ratios.push_back(corner / SecondsBetween(anchorStart, anchorEnd));
        state.ResumeTiming();
    }
    if (ratios.empty() || sent != static_cast<int64_t>(ratios.size())) {
        state.SkipWithError("a frame did not ask for its image");
        return;
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["ratio"] = ratios[ratios.size() / 2];
    state.counters["ratio_p10"] = ratios[ratios.size() / 10];
    state.counters["ratio_p90"] = ratios[ratios.size() * 9 / 10];
}

BENCHMARK(BM_CornerFrame)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace
}  // namespace orrin::bench
