// Photos of 4032 x 3024 camera images (NV21, as an Android framework hands them out).
//
// BM_PhotoMainThread: the main thread's part of a shot — the press, and the camera frame
// listener that takes the image and hands it to the worker — against one memcpy of the camera
// image's bytes, in the same iterations. The feed's own copy of the host's image (made for every
// reader when the frame arrives) is not the shot's and is left out: the listener's time is read
// between a listener subscribed before the capturer's and one subscribed after it. The counter
// `ratio` is the median over the iterations of shot / memcpy.
//
// BM_PhotoJpeg: the worker's part — from the NV21 image to the upright JPEG at quality 75 (its
// planes turned and encoded as they are, see PhotoEncoder) — against a bare TurboJPEG encode of
// the same upright picture as RGB24 at the same quality and subsampling, in the same iterations.
// The host's images are upright for the screen, so the worker's path is the same in every
// orientation: no turn. `ratio` is the median of worker / encode.

#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "api/Module.h"
#include "ar/ArCameraManager.h"
#include "imaging/PhotoEncoder.h"
#include "imaging/TakePhotoCapturer.h"
#include "orrin/orrin.h"
#include "platform/runtime/Player.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "support/BenchDataDir.h"
#include "ui/Flash.h"

namespace orrin::bench {
namespace {

using PhotoClock = std::chrono::steady_clock;

constexpr int kPhotoWidth = 4032;
constexpr int kPhotoHeight = 3024;

double PhotoSeconds(PhotoClock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// A camera picture with some texture in it, so the encoder has work like a photo's.
struct PhotoNv21 {
    std::vector<uint8_t> luma;
    std::vector<uint8_t> chroma;
    PhotoNv21()
        : luma(static_cast<size_t>(kPhotoWidth) * kPhotoHeight),
          chroma(static_cast<size_t>(kPhotoWidth) * kPhotoHeight / 2) {
        for (int y = 0; y < kPhotoHeight; ++y) {
            for (int x = 0; x < kPhotoWidth; ++x) {
                luma[static_cast<size_t>(y) * kPhotoWidth + x] =
                    static_cast<uint8_t>(((x / 16) * 37 + (y / 16) * 11 + (x * y) % 7) & 0xFF);
            }
        }
        for (size_t i = 0; i < chroma.size(); ++i) {
            chroma[i] = static_cast<uint8_t>(96 + (i / 64) % 64);
        }
    }
    orrin_image Image() const {
        return {ORRIN_PIXEL_FORMAT_NV21,
                kPhotoWidth,
                kPhotoHeight,
                {luma.data(), chroma.data()},
                {kPhotoWidth, kPhotoWidth}};
    }
    platform::ImageView View() const {
        platform::ImageView view;
        view.format = platform::PixelFormat::NV21;
        view.width = kPhotoWidth;
        view.height = kPhotoHeight;
        view.planes[0] = luma.data();
        view.planes[1] = chroma.data();
        view.strides[0] = kPhotoWidth;
        view.strides[1] = kPhotoWidth;
        return view;
    }
};

void PhotoRatioCounters(benchmark::State& state, std::vector<double>& ratios) {
    std::sort(ratios.begin(), ratios.end());
    state.counters["ratio"] = ratios[ratios.size() / 2];
    state.counters["ratio_p10"] = ratios[ratios.size() / 10];
    state.counters["ratio_p90"] = ratios[ratios.size() * 9 / 10];
}

void BM_PhotoMainThread(benchmark::State& state) {
    const std::string dir = MakeBenchDataDir("orrin-photo-bench", "/dev/shm");
    orrin_options options = ORRIN_OPTIONS_INIT;
    options.data_dir = dir.c_str();
    options.screen_width = 1080;
    options.screen_height = 1920;
    options.device_model = "BenchPhone";
    orrin_module* module = orrin_create(&options, nullptr);
    orrin_send_message(module, "BootstrapScene", "OnNativeMessageReceived", R"({"Type":100})");
    orrin_screen(module, 1080, 1920, ORRIN_ORIENTATION_PORTRAIT);
    orrin_frame(module, 1.0f / 60.0f);

    // A photo button of its own in the AR capture, between two listeners that read the clock.
    PhotoClock::time_point beforeListener;
    PhotoClock::time_point afterListener;
    TakePhotoCapturer* capturer = nullptr;
    {
        api::Module::Entry entry(module->module);
        platform::Player& player = platform::Player::Current();
        auto* camera = player.FindObjectOfType<ar::ArCameraManager>();
        camera->frameReceived.Subscribe(
            [&](const ar::ArCameraFrameEventArgs&) { beforeListener = PhotoClock::now(); });
        // Woken once its references are set.
        platform::SceneObject& object = player.activeScene()->CreateObject("BenchPhotoButton");
        object.SetActive(false);
        auto& button = object.AddComponent<platform::Button>();
        auto& flash = object.AddComponent<Flash>();
        flash.FlashImage = &object.AddComponent<platform::Image>();
        capturer = &object.AddComponent<TakePhotoCapturer>();
        capturer->CameraManager = camera;
        capturer->Flash = &flash;
        capturer->Button = &button;
        button.onClick.AddListener([capturer] { capturer->OnTakePhotoClick(); });
        object.SetActive(true);
        camera->frameReceived.Subscribe(
            [&](const ar::ArCameraFrameEventArgs&) { afterListener = PhotoClock::now(); });
    }
    orrin_frame(module, 1.0f / 60.0f);

    const PhotoNv21 picture;
    const orrin_image image = picture.Image();
    std::vector<uint8_t> anchorTarget(picture.luma.size() + picture.chroma.size());
    const auto settle = [module] {
        for (int i = 0; i < 4; ++i) {
            {
                api::Module::Entry entry(module->module);
                platform::Player::Current().workers().Drain();
            }
            orrin_frame(module, 0.4f);
        }
    };
    std::vector<double> ratios;
    std::vector<double> shots;
    for (auto _ : state) {
        const auto pressStart = PhotoClock::now();
        const int32_t pressed = orrin_press(module, "BenchPhotoButton");
        const auto pressEnd = PhotoClock::now();
        const orrin_camera_frame frame{0, 0.0f, &image};
        orrin_ar_camera_frame(module, &frame);
        const double shot =
            PhotoSeconds(pressEnd - pressStart) + PhotoSeconds(afterListener - beforeListener);

        state.PauseTiming();
        const auto anchorStart = PhotoClock::now();
        std::memcpy(anchorTarget.data(), picture.luma.data(), picture.luma.size());
        std::memcpy(anchorTarget.data() + picture.luma.size(), picture.chroma.data(),
                    picture.chroma.size());
        benchmark::DoNotOptimize(anchorTarget.data());
        const auto anchorEnd = PhotoClock::now();
        settle();
        if (pressed != ORRIN_OK) {
            state.SkipWithError("the photo button did not take the press");
            break;
        }
        ratios.push_back(shot / PhotoSeconds(anchorEnd - anchorStart));
        shots.push_back(shot * 1e6);
        state.ResumeTiming();
    }
    const bool saved =
        std::filesystem::exists(dir + "/capture/photo_capture_" +
                                std::to_string(ratios.empty() ? 0 : ratios.size() - 1) + ".jpg");
    orrin_destroy(module);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    if (ratios.empty() || !saved) {
        state.SkipWithError("a photo was not written");
        return;
    }
    PhotoRatioCounters(state, ratios);
    std::sort(shots.begin(), shots.end());
    state.counters["shot_us"] = shots[shots.size() / 2];
}

BENCHMARK(BM_PhotoMainThread)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_PhotoJpeg(benchmark::State& state) {
    const PhotoNv21 picture;
    const platform::ImageView view = picture.View();
    const platform::MirrorMode mirror = TakePhotoCapturer::PHOTO_MIRROR;
    PhotoEncoder::Buffers buffers;
    // The anchor's picture: the upright RGB24 the worker encodes, top row first.
    PhotoEncoder::Encode(view, mirror, false, buffers, true);
    std::vector<uint8_t> upright = PhotoEncoder::Upright(buffers, false);
    const int width = kPhotoWidth;
    const int height = kPhotoHeight;
    const size_t row = static_cast<size_t>(width) * 3;
    for (int y = 0; y < height / 2; ++y) {
        std::swap_ranges(upright.begin() + static_cast<std::ptrdiff_t>(y * row),
                         upright.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         upright.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
    }
    tjhandle compressor = tjInitCompress();
    std::vector<double> ratios;
    for (auto _ : state) {
        const auto workerStart = PhotoClock::now();
        PhotoEncoder::Result result = PhotoEncoder::Encode(view, mirror, false, buffers);
        const auto workerEnd = PhotoClock::now();
        benchmark::DoNotOptimize(result.jpeg.data());

        state.PauseTiming();
        unsigned char* jpeg = nullptr;
        unsigned long size = 0;
        const auto anchorStart = PhotoClock::now();
        const int status =
            tjCompress2(compressor, upright.data(), width, static_cast<int>(row), height, TJPF_RGB,
                        &jpeg, &size, TJSAMP_420, PhotoEncoder::JPEG_QUALITY, 0);
        const auto anchorEnd = PhotoClock::now();
        tjFree(jpeg);
        if (status != 0 || result.jpeg.empty()) {
            state.SkipWithError("an encode failed");
            break;
        }
        ratios.push_back(PhotoSeconds(workerEnd - workerStart) /
                         PhotoSeconds(anchorEnd - anchorStart));
        state.ResumeTiming();
    }
    tjDestroy(compressor);
    if (!ratios.empty()) {
        PhotoRatioCounters(state, ratios);
    }
}

BENCHMARK(BM_PhotoJpeg)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace orrin::bench
