#include "sensor/SensorCameraCapturer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "ar/ArFeed.h"
#include "ar/DeviceCameraManager.h"
#include "imaging/CameraPreview.h"
#include "platform/image/ImageDecode.h"
#include "platform/image/ImageView.h"
#include "platform/image/JpegEncoder.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture2D.h"
#include "platform/runtime/Player.h"
#include "platform/runtime/WorkerPool.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/FileFaults.h"
#include "platform/ui/RawImage.h"
#include "sensor/SensorCaptureCamera.h"
#include "support/FileCheckingBridge.h"
#include "support/TestHost.h"

namespace orrin {
namespace {

using SensorJpegBridge = testing::FileCheckingBridge;

// The sensor capture's camera side as its scene has it: a player with a camera object, the
// device cameras fed through the AR feed, a raw image with the camera preview, and the capturer.
class SensorCameraCapturerTest : public ::testing::Test {
protected:
    SensorCameraCapturerTest()
        : bridge(directory.str()), player(Settings(), bridge), scope(player) {
        player.RegisterScene(0, "Sensor", [](platform::Scene&) {});
        player.LoadScene(0);
        platform::Screen::SetSize(2400, 1080);
        platform::Scene& scene = *player.activeScene();
        platform::SceneObject& playerObject = scene.CreateObject("Player");
        platform::SceneObject& cameraObject =
            scene.CreateObject("Main Camera", &playerObject.transform());
        cameraObject.AddComponent<platform::Camera>();
        sensorCamera = &cameraObject.AddComponent<SensorCaptureCamera>();
        cameras = &scene.CreateObject("Device Cameras").AddComponent<ar::DeviceCameraManager>();
        ar::ArFeed::Attach(player, *cameras);
    }

    platform::PlayerSettings Settings() const {
        platform::PlayerSettings settings;
        settings.dataDir = directory.str();
        return settings;
    }

    // A picture of the back camera, different in every pixel and for every seed.
    void DeviceFrame(int width, int height, uint8_t seed) {
        devicePixels.resize(static_cast<size_t>(width) * height * 3);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                uint8_t* p = &devicePixels[(static_cast<size_t>(y) * width + x) * 3];
                p[0] = static_cast<uint8_t>(x * 4 + seed);
                p[1] = static_cast<uint8_t>(y * 5 + seed * 3);
                p[2] = static_cast<uint8_t>((x + y) * 2 + seed * 7);
            }
        }
        const platform::ImageView image{platform::PixelFormat::RGB24,
                                        width,
                                        height,
                                        {devicePixels.data(), nullptr},
                                        {width * 3, 0}};
        ar::ArFeed::DeviceCameraFrame(player, "back", false, image);
    }

    // The camera has sent a frame before the preview starts (the preview picks its camera then).
    void StartPreview(float refreshRate) {
        DeviceFrame(8, 8, 0);
        platform::Scene& scene = *player.activeScene();
        platform::SceneObject& previewObject = scene.CreateObject("Camera Image");
        image = &previewObject.AddComponent<platform::RawImage>();
        preview = &previewObject.AddComponent<CameraPreview>();
        preview->CameraImage = image;
        preview->DeviceCameras = cameras;
        capturer = &scene.CreateObject("Capturer").AddComponent<SensorCameraCapturer>();
        capturer->CameraImage = image;
        capturer->refreshRate = refreshRate;
        player.RunFrame(0.0f);
    }

    // One frame, then the worker catches up, so what happens next does not depend on the clock.
    void Step(float delta) {
        player.RunFrame(delta);
        player.workers().Drain();
    }
    // Frames without time passing until every hand-off has reached the host.
    void Settle() {
        for (int i = 0; i < 4; ++i) {
            Step(0.0f);
        }
    }

    // What the main-thread path would send for the picture shown now.
    std::vector<uint8_t> JpegOfShownPicture() const { return image->texture()->EncodeToJPG(75); }

    testing::TempDir directory;
    SensorJpegBridge bridge;
    platform::Player player;
    platform::Player::Scope scope;
    SensorCaptureCamera* sensorCamera = nullptr;
    ar::DeviceCameraManager* cameras = nullptr;
    platform::RawImage* image = nullptr;
    CameraPreview* preview = nullptr;
    SensorCameraCapturer* capturer = nullptr;
    std::vector<uint8_t> devicePixels;
};

TEST_F(SensorCameraCapturerTest, FramesGoAtTheIntervalOnceTheCameraDeliversAPicture) {
    struct Case {
        const char* name;
        float refreshRate;
        int pictureWidth;
        bool deviceTexture;  // false: the image shows a texture of its own
        size_t sent;         // over 5 s of 0.125 s frames
    };
    const std::vector<Case> cases = {
        // Due once the time since the last one exceeds the interval: every fifth frame.
        {"every 0.5 s: at most one a half second", 0.5f, 64, true, 8},
        {"every 1 s: every ninth frame", 1.0f, 64, true, 4},
        {"refreshRate 0 sends none", 0.0f, 64, true, 0},
        {"a negative refreshRate sends none", -1.0f, 64, true, 0},
        {"16 px wide is not a picture yet", 0.5f, 16, true, 0},
        {"17 px wide is", 0.5f, 17, true, 8},
        {"not the device camera's texture", 0.5f, 64, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bridge.calls.clear();
        StartPreview(c.refreshRate);
        if (!c.deviceTexture) {
            image->SetTexture(
                std::make_shared<platform::Texture2D>(64, 48, platform::PixelFormat::RGB24));
        }
        DeviceFrame(c.pictureWidth, 12, 1);
        for (int frame = 0; frame < 40; ++frame) {
            Step(0.125f);
        }
        Settle();
        EXPECT_EQ(bridge.calls.size(), c.sent);
        for (const auto& call : bridge.calls) {
            EXPECT_EQ(call.method, "sendSensorCaptureTexture");
        }
        capturer->gameObject().Destroy();
        preview->gameObject().Destroy();
        Settle();
    }
    EXPECT_TRUE(bridge.errors.empty());
}

TEST_F(SensorCameraCapturerTest, NothingGoesBeforeTheFirstPictureAndTheTimerRunsOn) {
    StartPreview(0.5f);
    // The preview shows its placeholder until the camera's next frame.
    for (int frame = 0; frame < 20; ++frame) {
        Step(0.1f);
    }
    Settle();
    EXPECT_TRUE(bridge.calls.empty());
    DeviceFrame(64, 48, 1);
    for (int frame = 0; frame < 6; ++frame) {
        Step(0.1f);
    }
    Settle();
    EXPECT_EQ(bridge.calls.size(), 1u);
}

TEST_F(SensorCameraCapturerTest, TheHostGetsTheJpegOfThePictureShownAtEachSize) {
    StartPreview(0.5f);
    struct Size {
        int width;
        int height;
    };
    // The second picture is larger and the third smaller than the first: each frame sent is a
    // JPEG of the size shown then.
    const std::vector<Size> sizes = {{64, 48}, {96, 80}, {40, 24}};
    for (size_t i = 0; i < sizes.size(); ++i) {
        SCOPED_TRACE(std::to_string(sizes[i].width) + "x" + std::to_string(sizes[i].height));
        DeviceFrame(sizes[i].width, sizes[i].height, static_cast<uint8_t>(10 * i));
        const std::vector<uint8_t> expected = JpegOfShownPicture();
        for (int frame = 0; frame < 6; ++frame) {
            Step(0.1f);
        }
        Settle();
        ASSERT_EQ(bridge.calls.size(), i + 1);
        const auto& call = bridge.calls.back();
        ASSERT_EQ(call.args.size(), 2u);
        EXPECT_EQ(call.args[0], platform::HostValue::Null());
        EXPECT_EQ(call.args[1],
                  platform::HostValue::Int(static_cast<int32_t>(call.fileAtCall.size())));
        EXPECT_EQ(call.fileAtCall, expected) << "the same JPEG as the texture's own, quality 75";

        // Upright: the camera's picture as it sent it (top row first), within what JPEG keeps.
        const auto decoded = testing::DecodeJpeg(call.fileAtCall);
        ASSERT_TRUE(decoded.has_value());
        ASSERT_EQ(decoded->width, sizes[i].width);
        ASSERT_EQ(decoded->height, sizes[i].height);
        long totalError = 0;
        for (int y = 0; y < decoded->height; ++y) {
            for (int x = 0; x < decoded->width; ++x) {
                const uint8_t* sent =
                    &devicePixels[(static_cast<size_t>(y) * decoded->width + x) * 3];
                for (int ch = 0; ch < 3; ++ch) {
                    totalError += std::abs(decoded->Sample(x, y, ch) - sent[ch]);
                }
            }
        }
        EXPECT_LT(static_cast<double>(totalError) / (decoded->width * decoded->height * 3), 6.0);
    }
    EXPECT_TRUE(bridge.errors.empty());
}

TEST_F(SensorCameraCapturerTest, AFrameWhoseFileCannotBeWrittenIsNotAnnounced) {
    StartPreview(0.5f);
    DeviceFrame(64, 48, 1);
    platform::FileFaults::Of(player).FailNth(platform::FileFaults::Step::Write, 1);
    for (int frame = 0; frame < 6; ++frame) {
        Step(0.1f);
    }
    Settle();
    EXPECT_TRUE(bridge.calls.empty());
    EXPECT_EQ(bridge.errors.size(), 1u);

    // The next frame due goes through.
    for (int frame = 0; frame < 6; ++frame) {
        Step(0.1f);
    }
    Settle();
    ASSERT_EQ(bridge.calls.size(), 1u);
    EXPECT_EQ(bridge.calls[0].fileAtCall, JpegOfShownPicture());
}

TEST_F(SensorCameraCapturerTest, ThePictureEncodedIsTheOneDueWhileTheCameraMovesOn) {
    StartPreview(0.5f);
    DeviceFrame(320, 240, 1);
    const std::vector<uint8_t> due = JpegOfShownPicture();
    for (int frame = 0; frame < 5; ++frame) {
        Step(0.1f);
    }
    // The worker is held up, so the encoding of the frame due waits while the camera delivers
    // newer pictures (each one converted on the main thread into the preview's buffers).
    std::promise<void> gate;
    std::shared_future<void> opened = gate.get_future().share();
    player.workers().Submit([opened] { opened.wait(); });
    player.RunFrame(0.1f);
    ASSERT_TRUE(capturer->isEncoding());
    for (uint8_t seed = 2; seed < 12; ++seed) {
        DeviceFrame(320, 240, seed);
        player.RunFrame(0.0f);
    }
    const std::vector<uint8_t> latest = JpegOfShownPicture();
    gate.set_value();
    player.workers().Drain();
    Settle();
    ASSERT_EQ(bridge.calls.size(), 1u);
    EXPECT_EQ(bridge.calls[0].fileAtCall, due) << "neither a later picture nor a mix of two";
    EXPECT_NE(bridge.calls[0].fileAtCall, latest);
    EXPECT_EQ(image->texture()->EncodeToJPG(75), latest) << "the preview went on showing";
}

TEST_F(SensorCameraCapturerTest, AFrameDueWhileTheWorkerEncodesWaitsForIt) {
    StartPreview(0.1f);
    DeviceFrame(64, 48, 1);
    std::promise<void> gate;
    std::shared_future<void> opened = gate.get_future().share();
    player.workers().Submit([opened] { opened.wait(); });
    player.RunFrame(0.15f);
    ASSERT_TRUE(capturer->isEncoding());
    // Due again, but one frame is in the worker's hands: nothing more is lent or queued.
    player.RunFrame(0.15f);
    player.RunFrame(0.15f);
    EXPECT_GT(capturer->timeSinceLastTextureSending(), 0.1f);
    gate.set_value();
    player.workers().Drain();
    // The waiting one goes as soon as the worker is free, and only that one.
    Settle();
    ASSERT_EQ(bridge.calls.size(), 2u);
    EXPECT_EQ(bridge.calls[1].fileAtCall, bridge.calls[0].fileAtCall);
    EXPECT_EQ(capturer->timeSinceLastTextureSending(), 0.0f);
}

}  // namespace
}  // namespace orrin
