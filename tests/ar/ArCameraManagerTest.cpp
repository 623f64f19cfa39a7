// The AR camera's side of the feed: its pose and intrinsics, frame events with the light
// estimate, and the CPU image with its conversion a frame later.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "ar/ArCameraManager.h"
#include "ar/ArCpuImage.h"
#include "ar/ArSceneFixture.h"
#include "platform/image/PixelConversion.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"

namespace orrin::ar {
namespace {

using platform::MirrorMode;
using platform::PixelFormat;
using platform::Quat;
using platform::Vec3;
using testing::Vec3Near;

// A 4 x 2 NV21 picture: on the left a 2 x 2 block of greys (neutral chroma), on the right a
// red block. Rows are padded to 6 bytes with junk, as camera buffers often are.
struct Nv21Pattern {
    // Four bytes of each row belong to the picture and two are padding. An NV21 chroma row holds
    // two pairs of two bytes for four pixels, so both planes can share this stride. Code that
    // stepped by the width of 4 would read 0xEE as the start of the second luma row.
    static constexpr int kStride = 6;
    std::array<uint8_t, 2 * kStride> luma{16,  235, 81, 81, 0xEE, 0xEE,  //
                                          126, 16,  81, 81, 0xEE, 0xEE};
    // V then U for each 2 x 2 block.
    std::array<uint8_t, kStride> chroma{128, 128, 240, 90, 0xEE, 0xEE};

    // The view borrows the arrays of this object: it holds pointers, so the pattern has to outlive
    // it, and later changes to the arrays show through it.
    platform::ImageView view() const {
        platform::ImageView image;
        image.format = PixelFormat::NV21;
        image.width = 4;
        image.height = 2;
        image.planes = {luma.data(), chroma.data()};
        image.strides = {kStride, kStride};
        return image;
    }
};

using Rgb = std::array<int, 3>;
// BT.601 limited range: Y 16 is black, 235 white, 126 the middle grey; Y 81 with V 240 and
// U 90 is a saturated red.
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
// With neutral chroma the three channels are equal: 1.164 · (126 - 16) is about 128.
constexpr Rgb kGrey{128, 128, 128};
// For Y 81, V 240 and U 90, red is 1.164 · 65 + 1.596 · 112, about 254; green and blue come out at
// or just below 0 and clamp there.
constexpr Rgb kRed{254, 0, 0};

// The pixels are listed row by row from the top left, three bytes each, so eight pixels need 24
// bytes. The size check ends this helper before the loop can index past the data, but it does not
// end the calling test. A tolerance of 2 leaves room for rounding in the conversion.
void ExpectPixels(const std::vector<uint8_t>& rgb, const std::vector<Rgb>& expected) {
    ASSERT_EQ(rgb.size(), expected.size() * 3);
    for (size_t i = 0; i < expected.size(); ++i) {
        for (int channel = 0; channel < 3; ++channel) {
            EXPECT_NEAR(rgb[i * 3 + channel], expected[i][channel], 2)
                << "pixel " << i << " channel " << channel;
        }
    }
}

class ArCameraManagerTest : public testing::ArSceneFixture {
protected:
    ArCameraManager& manager() { return *ar.cameraManager; }

    // Sends one frame through the feed, without a display matrix. Copying the view into the frame
    // copies pointers and sizes, not pixels, so the caller's buffers must live until the call
    // returns.
    void SendFrame(std::optional<float> brightness, const platform::ImageView* image = nullptr) {
        CameraFrameData frame;
        frame.averageBrightness = brightness;
        if (image != nullptr) {
            frame.cpuImage = *image;
        }
        ArFeed::CameraFrame(player, frame);
    }
};

TEST_F(ArCameraManagerTest, CameraPoseMovesTheArCameraInWorldSpace) {
    // The origin is not at the world's origin: the host's pose is still where the camera ends.
    origin.transform().SetPosition({1, 0, 0});
    // The pose has to be applied in world space: taken as a local pose under the origin at x = 1,
    // it would put the camera at x = 1.3 instead of 0.3.
    const platform::Pose pose{{0.3f, 1.5f, -2}, Quat::Euler(10, 200, 5)};
    ArFeed::CameraPose(player, pose);
    EXPECT_PRED_FORMAT2(Vec3Near, camera.transform().position(), pose.position);
    EXPECT_EQ(camera.transform().rotation(), pose.rotation);
    // The world pose is reached with the camera still a child of the origin, not by detaching it.
    EXPECT_EQ(camera.transform().parent(), &origin.transform());
}

TEST_F(ArCameraManagerTest, IntrinsicsReachTheEngineCamera) {
    CameraIntrinsics intrinsics;
    // Until the host has sent intrinsics there is nothing to hand out, and the call says so by
    // returning false.
    EXPECT_FALSE(manager().TryGetIntrinsics(intrinsics));

    // The height of 480 over twice the focal length of 500 is 0.48; its arctangent is about 25.64
    // degrees, and doubled that gives the vertical field of view checked below.
    ArFeed::Intrinsics(player, {500, 500, 320, 240, 640, 480});
    ASSERT_TRUE(manager().TryGetIntrinsics(intrinsics));
    EXPECT_EQ(intrinsics.fy, 500);
    EXPECT_EQ(intrinsics.imageHeight, 480);
    // 2·atan(480 / (2·500)) in degrees.
    EXPECT_NEAR(manager().camera()->fieldOfView(), 51.2819f, 1e-3f);

    // Values the camera refuses change neither.
    ArFeed::Intrinsics(player, {0, 0, 320, 240, 640, 480});
    // A focal length of 0 would divide by zero in the field of view, so the values from the first
    // call stay readable and in force.
    ASSERT_TRUE(manager().TryGetIntrinsics(intrinsics));
    EXPECT_EQ(intrinsics.fy, 500);
    EXPECT_NEAR(manager().camera()->fieldOfView(), 51.2819f, 1e-3f);
}

TEST_F(ArCameraManagerTest, FramesRaiseTheEventWithTheLightEstimate) {
    std::vector<std::optional<float>> seen;
    manager().frameReceived.Subscribe([&](const ArCameraFrameEventArgs& args) {
        seen.push_back(args.averageBrightness);
        ASSERT_TRUE(args.displayMatrix.has_value());
        const platform::Matrix4x4 expected =
            ArCameraManager::DisplayMatrix(platform::Screen::orientation());
        EXPECT_EQ(args.displayMatrix->m, expected.m);
    });
    SendFrame(0.05f);
    SendFrame(std::nullopt);

    // A disabled camera manager takes no frames.
    manager().SetEnabled(false);
    const Nv21Pattern pattern;
    const platform::ImageView image = pattern.view();
    SendFrame(0.5f, &image);
    ArCpuImage cpuImage;
    EXPECT_FALSE(manager().TryAcquireLatestCpuImage(cpuImage));

    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], 0.05f);
    EXPECT_FALSE(seen[1].has_value());
}

TEST_F(ArCameraManagerTest, CpuImageIsCopiedWhenItArrivesAndConvertedAFrameLater) {
    Nv21Pattern pattern;
    const platform::ImageView image = pattern.view();
    ArCpuImage cpuImage;
    EXPECT_FALSE(manager().TryAcquireLatestCpuImage(cpuImage));

    bool imageDuringEvent = false;
    manager().frameReceived.Subscribe([&](const ArCameraFrameEventArgs&) {
        ArCpuImage latest;
        // The picture is stored before the event goes out, so a handler can already acquire the
        // image of the frame it is told about.
        imageDuringEvent = manager().TryAcquireLatestCpuImage(latest);
    });
    SendFrame(0.5f, &image);
    EXPECT_TRUE(imageDuringEvent);
    // The host's buffer is only lent for the call.
    pattern.luma.fill(0);
    // Had the manager kept the host's pointers, the conversion below would read these zeros
    // instead of the pattern.
    pattern.chroma.fill(0);

    ASSERT_TRUE(manager().TryAcquireLatestCpuImage(cpuImage));
    EXPECT_EQ(cpuImage.width(), 4);
    EXPECT_EQ(cpuImage.height(), 2);
    EXPECT_EQ(cpuImage.format(), PixelFormat::NV21);
    ASSERT_EQ(cpuImage.planeCount(), 2);
    // V and U alternate in the second plane, so the next sample of the same kind is two bytes on.
    EXPECT_EQ(cpuImage.GetPlane(1).pixelStride, 2);

    // The request only queues the work: the status stays Pending and the data empty until an
    // engine frame has run.
    AsyncConversion conversion = cpuImage.ConvertAsync({PixelFormat::RGB24, MirrorMode::None, {}});
    EXPECT_EQ(conversion.status(), AsyncConversionStatus::Pending);
    EXPECT_TRUE(conversion.GetData().empty());
    Frame();
    ASSERT_EQ(conversion.status(), AsyncConversionStatus::Ready);
    EXPECT_EQ(conversion.outputDimensions().width, 4);
    EXPECT_EQ(conversion.outputDimensions().height, 2);
    // Taking the data hands the buffer over to the caller, so GetData has nothing left afterwards.
    std::vector<uint8_t> rgb = conversion.TakeData();
    ExpectPixels(rgb, {kBlack, kWhite, kRed, kRed, kGrey, kBlack, kRed, kRed});
    EXPECT_TRUE(conversion.GetData().empty());
}

TEST_F(ArCameraManagerTest, ConversionMirrorsAsAsked) {
    const Nv21Pattern pattern;
    const platform::ImageView image = pattern.view();
    SendFrame(std::nullopt, &image);
    ArCpuImage cpuImage;
    ASSERT_TRUE(manager().TryAcquireLatestCpuImage(cpuImage));

    struct Case {
        MirrorMode mode;
        std::vector<Rgb> expected;
    };
    // MirrorX reverses each row, so black, white, red, red becomes red, red, white, black. MirrorY
    // swaps the two rows and keeps the order within them. The pattern differs along both axes, so
    // mirroring the wrong one fails.
    const Case cases[] = {
        {MirrorMode::MirrorX, {kRed, kRed, kWhite, kBlack, kRed, kRed, kBlack, kGrey}},
        {MirrorMode::MirrorY, {kGrey, kBlack, kRed, kRed, kBlack, kWhite, kRed, kRed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Both cases convert the same acquired image; a conversion does not use it up.
        AsyncConversion conversion = cpuImage.ConvertAsync({PixelFormat::RGB24, c.mode, {}});
        Frame();
        ASSERT_EQ(conversion.status(), AsyncConversionStatus::Ready);
        ExpectPixels(conversion.TakeData(), c.expected);
    }
}

TEST_F(ArCameraManagerTest, AcquiredImageKeepsItsPictureWhenANewerFrameArrives) {
    Nv21Pattern first;
    const platform::ImageView firstView = first.view();
    SendFrame(std::nullopt, &firstView);
    ArCpuImage held;
    ASSERT_TRUE(manager().TryAcquireLatestCpuImage(held));

    Nv21Pattern second;
    // Luma 235 with neutral chroma makes the second picture plain white, which cannot be mistaken
    // for the first.
    second.luma.fill(235);
    second.chroma.fill(128);
    const platform::ImageView secondView = second.view();
    SendFrame(std::nullopt, &secondView);

    std::vector<uint8_t> rgb;
    // Default parameters give an unmirrored RGB picture of full size, and Convert fills the vector
    // before it returns, with no frame in between.
    ASSERT_TRUE(held.Convert({}, rgb));
    ExpectPixels(rgb, {kBlack, kWhite, kRed, kRed, kGrey, kBlack, kRed, kRed});
    ArCpuImage latest;
    ASSERT_TRUE(manager().TryAcquireLatestCpuImage(latest));
    ASSERT_TRUE(latest.Convert({}, rgb));
    ExpectPixels(rgb, std::vector<Rgb>(8, kWhite));
}

TEST_F(ArCameraManagerTest, ConversionsThatCannotBeServedFail) {
    const Nv21Pattern pattern;
    const platform::ImageView image = pattern.view();
    SendFrame(std::nullopt, &image);
    ArCpuImage cpuImage;
    ASSERT_TRUE(manager().TryAcquireLatestCpuImage(cpuImage));

    struct Case {
        const char* name;
        ConversionParams params;
        bool release;
    };
    const Case cases[] = {
        {"RGBA output", {PixelFormat::RGBA32, MirrorMode::None, {}}, false},
        {"scaled output", {PixelFormat::RGB24, MirrorMode::None, ImageDimensions{2, 1}}, false},
        {"released image", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that the count at the end of the loop covers this conversion
        // alone.
        bridge.errors.clear();
        ArCpuImage used = cpuImage;
        if (c.release) {
            // Only the copy is released. The image it was copied from stays usable for the
            // conversion after the loop.
            used.Dispose();
            EXPECT_FALSE(used.valid());
        }
        AsyncConversion conversion = used.ConvertAsync(c.params);
        // A request that cannot be served fails at once instead of going through Pending, and the
        // next frame neither revives it nor reports it a second time.
        EXPECT_EQ(conversion.status(), AsyncConversionStatus::Failed);
        Frame();
        EXPECT_EQ(conversion.status(), AsyncConversionStatus::Failed);
        EXPECT_TRUE(conversion.TakeData().empty());
        EXPECT_EQ(bridge.errors.size(), 1u);
    }
    // The same size given explicitly is served.
    AsyncConversion same =
        cpuImage.ConvertAsync({PixelFormat::RGB24, MirrorMode::None, ImageDimensions{4, 2}});
    Frame();
    EXPECT_EQ(same.status(), AsyncConversionStatus::Ready);
    // Disposing moves a finished conversion from Ready to Disposed, which stays distinct from
    // None, the status of a handle that was never given a request.
    same.Dispose();
    EXPECT_EQ(same.status(), AsyncConversionStatus::Disposed);
    EXPECT_EQ(AsyncConversion().status(), AsyncConversionStatus::None);
}

TEST_F(ArCameraManagerTest, UnusableImageDropsTheFrame) {
    const Nv21Pattern pattern;
    platform::ImageView image = pattern.view();
    // Two V and U pairs need 4 bytes, so a stride of 3 cannot hold the row.
    image.strides[1] = 3;  // shorter than a chroma row of a 4-pixel-wide picture
    int frames = 0;
    manager().frameReceived.Subscribe([&](const ArCameraFrameEventArgs&) { ++frames; });
    // The brightness in this frame is usable, yet the bad image costs the whole frame: no event,
    // no stored picture and a single error line.
    SendFrame(0.5f, &image);
    EXPECT_EQ(frames, 0);
    ArCpuImage cpuImage;
    EXPECT_FALSE(manager().TryAcquireLatestCpuImage(cpuImage));
    EXPECT_EQ(bridge.errors.size(), 1u);
}

}  // namespace
}  // namespace orrin::ar
