// Saving a 256 x 192 depth image and its confidence, from the press of "SaveDepthButton" until
// both files are written on the worker, against a bare libpng write of the same two pictures at
// the same zlib level (1), on the same worker, in the same iterations: the 16-bit depth values the
// module writes and the confidence as the four-channel picture it writes, each encoded and written
// to a file with png_init_io. The save's extra work is the depth shader's pass and the copies on
// the main thread, the flip, and the write under a temporary name that is flushed and renamed.
// Both write into /dev/shm: on a disk the save's two flushes to the device dominate, and they are
// what makes each file whole, not work to compare. The counter `ratio` is the median over the
// iterations of save / anchor.

#include <benchmark/benchmark.h>
#include <png.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "api/Module.h"
#include "orrin/orrin.h"
#include "platform/runtime/Player.h"
#include "support/AllocationCounter.h"
#include "support/BenchDataDir.h"

namespace orrin::bench {
namespace {

using DepthClock = std::chrono::steady_clock;

constexpr int kDepthWidth = 256;
constexpr int kDepthHeight = 192;

double DepthSeconds(DepthClock::time_point from, DepthClock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// libpng as a plain writer would call it: rows top first, into a FILE*.
bool BareLibpngWrite(const std::string& path, const uint8_t* pixels, int width, int height,
                     int colorType, int bitDepth, int bytesPerPixel) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        rows[static_cast<size_t>(y)] =
            const_cast<png_bytep>(pixels + static_cast<size_t>(y) * width * bytesPerPixel);
    }
    bool ok = info != nullptr;
    if (ok && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                     bitDepth, colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_set_compression_level(png, 1);
        png_write_info(png, info);
        if (bitDepth == 16) {
            png_set_swap(png);
        }
        png_write_image(png, rows.data());
        png_write_end(png, nullptr);
    } else {
        ok = false;
    }
    png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    return std::fclose(file) == 0 && ok;
}

// In memory, so the saves measure the module's work rather than the disk's.
std::string DepthBenchDir() {
    return MakeBenchDataDir("orrin-depth-bench", "/dev/shm");
}

void BM_DepthPng(benchmark::State& state) {
    const std::string dir = DepthBenchDir();
    orrin_options options = ORRIN_OPTIONS_INIT;
    options.data_dir = dir.c_str();
    options.screen_width = 1920;
    options.screen_height = 1080;
    options.device_model = "BenchPhone";
    options.has_depth_sensor = 1;
    // Each job is waited for as it is submitted, which wakes the worker at once: the save is
    // measured without the worker's idle polling, and the anchor runs on the same thread.
    options.deterministic_file_work = 1;
    orrin_module* module = orrin_create(&options, nullptr);
    orrin_send_message(module, "BootstrapScene", "OnNativeMessageReceived", R"({"Type":100})");
    orrin_screen(module, 1920, 1080, ORRIN_ORIENTATION_LANDSCAPE_LEFT);
    orrin_frame(module, 1.0f / 60.0f);

    // A room of depths from 0.3 m to 5 m, and confidences of every level.
    std::vector<uint16_t> millimetres(static_cast<size_t>(kDepthWidth) * kDepthHeight);
    std::vector<uint8_t> confidence(millimetres.size());
    std::vector<uint16_t> depthFile(millimetres.size());
    std::vector<uint8_t> confidenceFile(millimetres.size() * 4);
    for (int y = 0; y < kDepthHeight; ++y) {
        for (int x = 0; x < kDepthWidth; ++x) {
            const size_t i = static_cast<size_t>(y) * kDepthWidth + x;
            millimetres[i] = static_cast<uint16_t>(300 + (x * 17 + y * 5) % 4700);
            confidence[i] = static_cast<uint8_t>((x / 8 + y / 8) % 3);
            // What the module writes: the share of 16 m, and the confidence in red.
            depthFile[i] = static_cast<uint16_t>(
                std::lround(static_cast<double>(millimetres[i]) / 16000.0 * 65535.0));
            confidenceFile[i * 4] = confidence[i];
            confidenceFile[i * 4 + 3] = 255;
        }
    }
    const orrin_image depth{ORRIN_PIXEL_FORMAT_R16,
                            kDepthWidth,
                            kDepthHeight,
                            {reinterpret_cast<const uint8_t*>(millimetres.data()), nullptr},
                            {kDepthWidth * 2, 0}};
    const orrin_image confidenceImage{ORRIN_PIXEL_FORMAT_R8,
                                      kDepthWidth,
                                      kDepthHeight,
                                      {confidence.data(), nullptr},
                                      {kDepthWidth, 0}};
    orrin_ar_depth(module, &depth, &confidenceImage);
    orrin_frame(module, 1.0f / 60.0f);

    const auto drain = [module] {
        api::Module::Entry entry(module->module);
        platform::Player::Current().workers().Drain();
    };
    std::vector<double> ratios;
    int saves = 0;
    for (auto _ : state) {
        const auto saveStart = DepthClock::now();
        const int32_t pressed = orrin_press(module, "SaveDepthButton");
        drain();
        const auto saveEnd = DepthClock::now();

        state.PauseTiming();
        orrin_frame(module, 1.0f / 60.0f);  // the save's last step, the sizes, outside the timing
        saves += pressed == ORRIN_OK ? 1 : 0;
        bool written = false;
        const auto anchorStart = DepthClock::now();
        {
            api::Module::Entry entry(module->module);
            platform::Player::Current().workers().Submit([&] {
                written =
                    BareLibpngWrite(dir + "/anchor_depth.png",
                                    reinterpret_cast<const uint8_t*>(depthFile.data()), kDepthWidth,
                                    kDepthHeight, PNG_COLOR_TYPE_GRAY, 16, 2) &&
                    BareLibpngWrite(dir + "/anchor_confidence.png", confidenceFile.data(),
                                    kDepthWidth, kDepthHeight, PNG_COLOR_TYPE_RGB_ALPHA, 8, 4);
            });
        }
        const auto anchorEnd = DepthClock::now();
        if (!written) {
            state.SkipWithError("the anchor could not write its files");
            break;
        }
        ratios.push_back(DepthSeconds(saveStart, saveEnd) / DepthSeconds(anchorStart, anchorEnd));
        state.ResumeTiming();
    }
    const bool saved = std::filesystem::exists(dir + "/depth/depth_" + std::to_string(saves));
    orrin_destroy(module);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    if (ratios.empty() || saves != static_cast<int>(ratios.size()) || !saved) {
        state.SkipWithError("a save did not write its files");
        return;
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["ratio"] = ratios[ratios.size() / 2];
    state.counters["ratio_p10"] = ratios[ratios.size() / 10];
    state.counters["ratio_p90"] = ratios[ratios.size() * 9 / 10];
}

BENCHMARK(BM_DepthPng)->Unit(benchmark::kMillisecond)->Iterations(60);

// A frame that brings a new 256 x 192 R32F depth image in portrait, so the picture is turned and
// drawn again, against the bare work it cannot avoid, in the same iterations: one loop that turns
// each depth into its 8-bit gray share of 16 m in an RGBA buffer of the same size, without the
// turn. `ratio` is the median of (depth frame - plain frame) / bare loop; `allocations` counts
// heap allocations over all the depth frames once the picture exists (none are wanted).
void BM_DepthPictureFrame(benchmark::State& state) {
    const std::string dir = DepthBenchDir();
    orrin_options options = ORRIN_OPTIONS_INIT;
    options.data_dir = dir.c_str();
    options.screen_width = 1080;
    options.screen_height = 1920;
    options.device_model = "BenchPhone";
    options.has_depth_sensor = 1;
    orrin_module* module = orrin_create(&options, nullptr);
    orrin_send_message(module, "BootstrapScene", "OnNativeMessageReceived", R"({"Type":100})");
    orrin_frame(module, 1.0f / 60.0f);
    std::vector<float> metres(static_cast<size_t>(kDepthWidth) * kDepthHeight);
    for (size_t i = 0; i < metres.size(); ++i) {
        metres[i] = 0.3f + static_cast<float>(i % 4700) / 1000.0f;
    }
    const orrin_image depth{ORRIN_PIXEL_FORMAT_R32F,
                            kDepthWidth,
                            kDepthHeight,
                            {reinterpret_cast<const uint8_t*>(metres.data()), nullptr},
                            {kDepthWidth * 4, 0}};
    for (int i = 0; i < 10; ++i) {
        orrin_ar_depth(module, &depth, nullptr);
        orrin_frame(module, 1.0f / 60.0f);
    }

    std::vector<uint8_t> bare(metres.size() * 4);
    std::vector<double> ratios;
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = AllocationCount();
        const auto depthStart = DepthClock::now();
        orrin_ar_depth(module, &depth, nullptr);
        orrin_frame(module, 1.0f / 60.0f);
        const auto depthEnd = DepthClock::now();
        allocations += AllocationCount() - before;
        state.PauseTiming();
        const auto plainStart = DepthClock::now();
        orrin_frame(module, 1.0f / 60.0f);
        const auto plainEnd = DepthClock::now();
        const auto bareStart = DepthClock::now();
        for (size_t i = 0; i < metres.size(); ++i) {
            const float share = std::clamp(metres[i] / 16.0f, 0.0f, 1.0f);
            const auto gray = static_cast<uint8_t>(share * 255.0f + 0.5f);
            bare[i * 4] = gray;
            bare[i * 4 + 1] = gray;
            bare[i * 4 + 2] = gray;
            bare[i * 4 + 3] = 255;
        }
        benchmark::DoNotOptimize(bare.data());
        benchmark::ClobberMemory();
        const auto bareEnd = DepthClock::now();
        ratios.push_back((DepthSeconds(depthStart, depthEnd) - DepthSeconds(plainStart, plainEnd)) /
                         DepthSeconds(bareStart, bareEnd));
        state.ResumeTiming();
    }
    orrin_destroy(module);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    std::sort(ratios.begin(), ratios.end());
    state.counters["ratio"] = ratios[ratios.size() / 2];
    state.counters["allocations"] = static_cast<double>(allocations);
}

BENCHMARK(BM_DepthPictureFrame)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
}  // namespace orrin::bench
