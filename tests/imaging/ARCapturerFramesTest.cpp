// Camera frames to the host's recogniser, through the C interface: corner frames while corner
// detection is on, windoors frames on request, and what orrin_ar_wanted says about them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "actors/WallActor.h"
#include "capture/ArManager.h"
#include "imaging/ARCapturer.h"
#include "orrin/orrin.h"
#include "platform/image/ImageView.h"
#include "platform/image/PixelConversion.h"
#include "platform/math/Quat.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Player.h"
#include "platform/storage/FileFaults.h"
#include "support/CaptureDriver.h"
#include "support/TestHost.h"

namespace orrin {
namespace {

using platform::Quat;
using platform::Vec3;
using testing::CaptureDriver;
using testing::TestHost;

constexpr int32_t kFramesImageWidth = 8;
constexpr int32_t kFramesImageHeight = 6;

std::vector<uint8_t> ReadFramesFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

ARCapturer& SceneCapturer() {
    return *platform::Player::Current().FindObjectOfType<ARCapturer>();
}

class ARCapturerFramesTest : public ::testing::Test {
protected:
    ARCapturerFramesTest() {
        luma_.resize(kFramesImageWidth * kFramesImageHeight);
        for (size_t i = 0; i < luma_.size(); ++i) {
            luma_[i] = static_cast<uint8_t>(16 + i * 3);
        }
        chroma_.assign(kFramesImageWidth * kFramesImageHeight / 2, 0);
        for (size_t i = 0; i < chroma_.size(); ++i) {
            chroma_[i] = static_cast<uint8_t>(90 + i * 7);
        }
        image_ = {ORRIN_PIXEL_FORMAT_NV21,
                  kFramesImageWidth,
                  kFramesImageHeight,
                  {luma_.data(), chroma_.data()},
                  {kFramesImageWidth, kFramesImageWidth}};
        capture.OpenArCapture();
        EXPECT_EQ(orrin_ar_intrinsics(host.module(), 7.0f, 7.5f, 4.0f, 3.0f, kFramesImageWidth,
                                      kFramesImageHeight),
                  ORRIN_OK);
        capture.AddFloor();
        capture.SetCamera({1.0f, 0.5f, -2.0f}, Quat::identity());
        // Past the first interval: the first corner frame may go at once.
        capture.Frames(150);
        host.ClearRecords();
    }

    int32_t Wanted() { return orrin_ar_wanted(host.module()); }
    // One camera frame as the simulated device sends it: an image only when asked for.
    void CameraFrame(bool withImage) {
        const orrin_camera_frame frame{0, 0.0f, withImage ? &image_ : nullptr};
        EXPECT_EQ(orrin_ar_camera_frame(host.module(), &frame), ORRIN_OK);
    }
    // A frame of the device loop: ask, feed, run the frame.
    void DeviceFrame() {
        CameraFrame((Wanted() & ORRIN_WANT_CPU_IMAGE) != 0);
        host.Frames(1);
    }
    void StartCornerDetection() {
        capture.Inside([] { SceneCapturer().StartCornerDetection(); });
    }
    std::vector<uint8_t> ExpectedRgb() const {
        platform::ImageView view;
        view.format = platform::PixelFormat::NV21;
        view.width = kFramesImageWidth;
        view.height = kFramesImageHeight;
        view.planes[0] = luma_.data();
        view.planes[1] = chroma_.data();
        view.strides[0] = kFramesImageWidth;
        view.strides[1] = kFramesImageWidth;
        std::vector<uint8_t> out;
        EXPECT_TRUE(platform::ConvertToRgb24(view, platform::MirrorMode::None, out));
        return out;
    }
    std::vector<TestHost::Call> CornerCalls() const {
        return host.CallsTo("sendCornerDetectionTexture");
    }

    TestHost host{[](orrin_options& options) {
        options.deterministic_file_work = 1;
        options.development_build = 1;
    }};
    CaptureDriver capture{host};
    std::vector<uint8_t> luma_;
    std::vector<uint8_t> chroma_;
    orrin_image image_{};
};

TEST_F(ARCapturerFramesTest, NothingIsWantedOrSentWhileCornerDetectionIsOff) {
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Wanted(), 0);
        CameraFrame(true);
        host.Frames(1);
    }
    EXPECT_TRUE(CornerCalls().empty());
    EXPECT_TRUE(host.CallsTo("sendTexture").empty());
}

TEST_F(ARCapturerFramesTest, ACornerFrameCarriesTheImageFloorCameraAndPoints) {
    const float points[] = {0.5f, -1.2f, 1.0f, -0.25f, -1.0f, 2.0f};
    EXPECT_EQ(orrin_ar_point_cloud(host.module(), {0, 9}, points, 2), ORRIN_OK);
    StartCornerDetection();
    ASSERT_EQ(Wanted(), ORRIN_WANT_CPU_IMAGE);
    CameraFrame(true);
    EXPECT_EQ(Wanted(), 0) << "a capture is in flight";
    // The camera moves on before the conversion is done; the frame's own pose is sent.
    capture.SetCamera({3.0f, 0.5f, 0.0f}, Quat::identity());
    host.Frames(2);

    const auto calls = CornerCalls();
    ASSERT_EQ(calls.size(), 1u);
    const auto& args = calls[0].args;
    ASSERT_EQ(args.size(), 9u);
    const std::vector<uint8_t> expected = ExpectedRgb();
    EXPECT_EQ(args[0].kind, ORRIN_VALUE_NULL);
    EXPECT_EQ(args[1].integer, static_cast<int32_t>(expected.size()));
    EXPECT_EQ(args[2].integer, kFramesImageWidth);
    EXPECT_EQ(args[3].integer, kFramesImageHeight);
    EXPECT_EQ(args[4].string, R"({"x":0.0,"y":-1.2,"z":0.0})");
    EXPECT_EQ(args[5].string,
              R"({"x":0.0,"y":0.0,"z":0.0,"w":1.0,"eulerAngles":{"x":0.0,"y":0.0,"z":0.0}})");
    EXPECT_EQ(args[6].string, R"({"x":0.0,"y":1.0,"z":0.0})");
    EXPECT_EQ(args[7].string,
              R"({"CameraFocalLength":{"x":7.0,"y":7.5},"CameraPrincipalPoint":{"x":4.0,"y":3.0},)"
              R"("CameraPosition":{"x":1.0,"y":0.5,"z":-2.0},)"
              R"("CameraRotation":{"x":0.0,"y":0.0,"z":0.0,"w":1.0,)"
              R"("eulerAngles":{"x":0.0,"y":0.0,"z":0.0}}})");
    EXPECT_EQ(args[8].string, R"([{"x":0.5,"y":-1.2,"z":1.0},{"x":-0.25,"y":-1.0,"z":2.0}])");
    EXPECT_EQ(ReadFramesFile(host.dataDir() + "/ar_ai_corners.tex"), expected);
    EXPECT_TRUE(host.Errors().empty());

    // The copy the recogniser's answers are read against took the frame's pose.
    capture.Inside([] {
        const platform::Camera* copy = SceneCapturer().CornerDetectionCamera.get();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->transform().position(), Vec3(1.0f, 0.5f, -2.0f));
        const platform::Camera* arCamera = ArManager::Instance()->ArCamera.get();
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(copy->projectionMatrix().m[i], arCamera->projectionMatrix().m[i]) << i;
        }
    });
}

TEST_F(ARCapturerFramesTest, CornerFramesComeOncePerIntervalAndOnlyWhenAskedFor) {
    StartCornerDetection();
    std::vector<int> askedAt;
    for (int frame = 0; frame < 300; ++frame) {  // five seconds
        if ((Wanted() & ORRIN_WANT_CPU_IMAGE) != 0) {
            askedAt.push_back(frame);
            CameraFrame(true);
        } else {
            CameraFrame(false);
        }
        host.Frames(1);
    }
    // Asked at once, then each time more than two seconds have passed since the last send.
    ASSERT_EQ(askedAt.size(), 3u);
    EXPECT_EQ(askedAt[0], 0);
    EXPECT_GT(askedAt[1] - askedAt[0], 120);
    EXPECT_LE(askedAt[1] - askedAt[0], 122);
    EXPECT_EQ(CornerCalls().size(), 3u);
    EXPECT_TRUE(host.Errors().empty());

    capture.Inside([] { SceneCapturer().StopCornerDetection(); });
    host.Frames(200);
    EXPECT_EQ(Wanted(), 0);
}

TEST_F(ARCapturerFramesTest, ATurnTooFastForTheRecogniserDropsTheFrameAndRestartsTheInterval) {
    // Successive attempts, each a whole interval after the last; each compares the camera's
    // Euler angles with those of the attempt before.
    struct Attempt {
        const char* name;
        Vec3 angles;
        bool refused;
    };
    const Attempt attempts[] = {
        {"the first attempt is never refused", {0.0f, 100.0f, 0.0f}, false},
        {"a quarter turn", {0.0f, 190.0f, 0.0f}, true},
        {"a small turn after a refusal", {0.0f, 220.0f, 0.0f}, false},
        {"a turn of 130 degrees", {0.0f, 350.0f, 0.0f}, true},
        {"350 to 10 across the wrap", {0.0f, 10.0f, 0.0f}, false},
        {"a small turn about two axes", {20.0f, 40.0f, 0.0f}, false},
    };
    StartCornerDetection();
    size_t sent = 0;
    for (const Attempt& attempt : attempts) {
        SCOPED_TRACE(attempt.name);
        host.ClearRecords();
        capture.SetCamera({0.0f, 0.0f, 0.0f}, Quat::Euler(attempt.angles));
        ASSERT_EQ(Wanted(), ORRIN_WANT_CPU_IMAGE);
        DeviceFrame();
        host.Frames(2);
        sent += attempt.refused ? 0 : 1;
        EXPECT_EQ(CornerCalls().size(), attempt.refused ? 0u : 1u);
        const auto lines = host.Lines(ORRIN_LOG_DEVELOPMENT);
        const bool logged = std::find(lines.begin(), lines.end(),
                                      "Moving too fast for corner detection") != lines.end();
        EXPECT_EQ(logged, attempt.refused);
        // Refused or sent, the next attempt waits a whole interval.
        EXPECT_EQ(Wanted(), 0);
        host.Frames(121);
    }
    EXPECT_EQ(sent, 4u);
}

TEST_F(ARCapturerFramesTest, WithoutACpuImageTheCaptureSaysInvalidFrameAndTriesAgain) {
    StartCornerDetection();
    CameraFrame(false);  // a host that sends no image although asked
    host.Frames(1);
    const auto warnings = host.Lines(ORRIN_LOG_WARNING);
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), "Invalid frame"), 1);
    EXPECT_TRUE(CornerCalls().empty());
    // Nothing stays stuck: the next frame with an image is sent.
    EXPECT_EQ(Wanted(), ORRIN_WANT_CPU_IMAGE);
    DeviceFrame();
    host.Frames(2);
    EXPECT_EQ(CornerCalls().size(), 1u);
}

TEST_F(ARCapturerFramesTest, AFailedWriteIsOneErrorLineAndTheNextIntervalTriesAgain) {
    StartCornerDetection();
    capture.Inside([] {
        platform::FileFaults::Of(platform::Player::Current())
            .FailNth(platform::FileFaults::Step::Write, 1);
    });
    DeviceFrame();
    host.Frames(2);
    EXPECT_TRUE(CornerCalls().empty());
    EXPECT_EQ(host.Errors().size(), 1u);
    EXPECT_EQ(Wanted(), 0) << "the attempt counts for the interval";
    host.Frames(125);
    ASSERT_EQ(Wanted(), ORRIN_WANT_CPU_IMAGE);
    DeviceFrame();
    host.Frames(2);
    EXPECT_EQ(CornerCalls().size(), 1u);
    EXPECT_EQ(ReadFramesFile(host.dataDir() + "/ar_ai_corners.tex"), ExpectedRgb());
    EXPECT_EQ(host.Errors().size(), 1u);
}

// The windoors step asks for its frame with the hit on a wall; the frame goes to "sendTexture"
// at once, before a corner frame whose interval has not passed.
class ARCapturerWindoorsFrameTest : public ARCapturerFramesTest {
protected:
    ARCapturerWindoorsFrameTest() {
        capture.AddCornerExactly(0.0f, 0.0f);
        capture.AddCornerExactly(2.0f, 0.0f);
        host.ClearRecords();
    }
    void RequestWall() {
        capture.Inside([] {
            platform::SceneObject& wall =
                ArManager::Instance()->listWallActors.back()->gameObject();
            SceneCapturer().StartFrameCapture(
                {platform::Pose{{1.0f, -0.5f, 0.0f}, Quat::identity()}, &wall});
        });
    }
};

TEST_F(ARCapturerWindoorsFrameTest, ARequestedFrameGoesToSendTextureWithTheWallAndTheCamera) {
    for (bool cornerDetection : {false, true}) {
        SCOPED_TRACE(cornerDetection ? "corner detection on" : "corner detection off");
        host.ClearRecords();
        if (cornerDetection) {
            StartCornerDetection();
            DeviceFrame();  // a corner frame: the interval now has to pass again
            host.Frames(2);
            host.ClearRecords();
        }
        EXPECT_EQ(Wanted(), 0);
        RequestWall();
        ASSERT_EQ(Wanted(), ORRIN_WANT_CPU_IMAGE);
        DeviceFrame();
        host.Frames(2);
        const auto calls = host.CallsTo("sendTexture");
        ASSERT_EQ(calls.size(), 1u);
        ASSERT_EQ(calls[0].args.size(), 7u);
        EXPECT_EQ(calls[0].args[1].integer, kFramesImageWidth * kFramesImageHeight * 3);
        // The aimed point, the wall's facing and the camera: what the recogniser places by.
        EXPECT_THAT(calls[0].args[4].string, ::testing::StartsWith("{\"x\":1.0,"));
        EXPECT_THAT(calls[0].args[5].string, ::testing::StartsWith("{\"x\":"));
        EXPECT_THAT(calls[0].args[6].string, ::testing::HasSubstr("\"CameraFocalLength\""));
        EXPECT_EQ(ReadFramesFile(host.dataDir() + "/ar_ai.tex"), ExpectedRgb());
        EXPECT_TRUE(CornerCalls().empty());
        EXPECT_EQ(Wanted(), 0) << "the request was served";
    }
}

TEST_F(ARCapturerWindoorsFrameTest, ARequestForADestroyedWallIsDropped) {
    RequestWall();
    capture.Inside([] { ArManager::Instance()->listWallActors.back()->gameObject().Destroy(); });
    host.Frames(1);
    EXPECT_EQ(Wanted(), 0);
    DeviceFrame();
    host.Frames(2);
    EXPECT_TRUE(host.CallsTo("sendTexture").empty());
}

}  // namespace
}  // namespace orrin
