// Image work against the bare cost it cannot avoid, in the same run:
//  - the 90° turn of a 12 MP (4032 x 3024) and a 1920 x 1440 RGB24 photo, next to a memcpy of
//    the same bytes (a turn reads and writes each byte once, as a copy does);
//  - the conversion of a 1920 x 1440 NV21 camera image to RGB24 through ConvertToRgb24, next to
//    the bare libyuv call it wraps, on the same buffers.

#include <benchmark/benchmark.h>
#include <libyuv.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/image/PixelConversion.h"

namespace orrin::bench {
namespace {

using platform::ImageView;
using platform::MirrorMode;
using platform::PixelFormat;
using platform::RotationMode;

// Times a quarter turn of RGB24 photos and an NV21 to RGB24 conversion, each beside a bare
// operation on equal input. Buffers are allocated and filled before the loops, and the fill
// restarts from one fixed state on each call, so a case and its anchor read identical bytes. Each
// byte is the top eight bits of a 32-bit state that wraps on overflow; the low bits of such a
// generator repeat after short periods. After each pass the output is marked as used, so the
// compiler cannot drop the work.
std::vector<uint8_t> Noise(std::size_t count) {
    std::vector<uint8_t> bytes(count);
    uint32_t state = 12345;
    for (uint8_t& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<uint8_t>(state >> 24);
    }
    return bytes;
}

void Rotate(benchmark::State& state, int width, int height) {
    // The cast comes first so the whole product is computed in size_t. 4032 * 3024 * 3 gives
    // 36,578,304 bytes, and the turned photo needs just as many, with its sides swapped.
    const std::size_t bytes = static_cast<std::size_t>(width) * height * 3;
    const std::vector<uint8_t> source = Noise(bytes);
    std::vector<uint8_t> destination(bytes);
    for (auto _ : state) {
        if (!platform::RotateRgb24(source, width, height, destination, RotationMode::Clockwise90)) {
            // SkipWithError only marks the run as failed; the break is what leaves the loop.
            state.SkipWithError("rotation refused");
            break;
        }
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    // Counts the photo once, not once for reading and once for writing. CopyAnchor does the same,
    // so the two rates compare directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}

void CopyAnchor(benchmark::State& state, int width, int height) {
    const std::size_t bytes = static_cast<std::size_t>(width) * height * 3;
    const std::vector<uint8_t> source = Noise(bytes);
    std::vector<uint8_t> destination(bytes);
    for (auto _ : state) {
        std::memcpy(destination.data(), source.data(), bytes);
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}

void BM_Rotate12MP(benchmark::State& state) {
    Rotate(state, 4032, 3024);
}
void BM_Rotate12MP_Anchor(benchmark::State& state) {
    CopyAnchor(state, 4032, 3024);
}
void BM_Rotate1920x1440(benchmark::State& state) {
    Rotate(state, 1920, 1440);
}
void BM_Rotate1920x1440_Anchor(benchmark::State& state) {
    CopyAnchor(state, 1920, 1440);
}

struct Nv21Frame {
    static constexpr int kWidth = 1920;
    static constexpr int kHeight = 1440;
    std::vector<uint8_t> luma = Noise(static_cast<std::size_t>(kWidth) * kHeight);
    // NV21 keeps one pair of chroma bytes for each 2 x 2 block of pixels: 720 rows of 960 pairs,
    // 1,382,400 bytes, half the size of the luma.
    std::vector<uint8_t> chroma = Noise(static_cast<std::size_t>(kWidth) * kHeight / 2);
    std::vector<uint8_t> rgb = std::vector<uint8_t>(static_cast<std::size_t>(kWidth) * kHeight * 3);
};

void BM_Nv21ToRgb(benchmark::State& state) {
    Nv21Frame frame;
    // The view points into the frame's vectors, so they must not be resized or destroyed while it
    // is in use. Both strides are 1920: a chroma row has half the samples but two bytes in each.
    const ImageView image{PixelFormat::NV21,
                          Nv21Frame::kWidth,
                          Nv21Frame::kHeight,
                          {frame.luma.data(), frame.chroma.data()},
                          {Nv21Frame::kWidth, Nv21Frame::kWidth}};
    for (auto _ : state) {
        if (!platform::ConvertToRgb24(image, MirrorMode::None, frame.rgb)) {
            state.SkipWithError("conversion refused");
            break;
        }
        benchmark::DoNotOptimize(frame.rgb.data());
        benchmark::ClobberMemory();
    }
}

void BM_Nv21ToRgb_Anchor(benchmark::State& state) {
    Nv21Frame frame;
    for (auto _ : state) {
        // libyuv uses RAW for red, green, blue in memory order and RGB24 for the reverse, hence
        // the name here. The output stride is in bytes, 1920 * 3 = 5760.
        libyuv::NV21ToRAW(frame.luma.data(), Nv21Frame::kWidth, frame.chroma.data(),
                          Nv21Frame::kWidth, frame.rgb.data(), Nv21Frame::kWidth * 3,
                          Nv21Frame::kWidth, Nv21Frame::kHeight);
        benchmark::DoNotOptimize(frame.rgb.data());
        benchmark::ClobberMemory();
    }
}

// Cases run in the order registered, so keeping each anchor right after its case has the two
// measured close together in time.
BENCHMARK(BM_Rotate12MP)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rotate12MP_Anchor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rotate1920x1440)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rotate1920x1440_Anchor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Nv21ToRgb)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Nv21ToRgb_Anchor)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orrin::bench
