// The photo of each capture, through the C interface: the simulated user presses the photo
// button at the end of the doors-and-windows step, the device feeds its camera picture of the
// true room with the next frame, and the room handed over names the JPEG the module wrote from
// it with the pose fed alongside.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "sim/JpegFrameCheck.h"
#include "sim/Quat.h"
#include "sim/RoomFile.h"
#include "sim/Simulation.h"
#include "sim/TempDirectory.h"
#if ORRIN_SIM_HAS_FRAMES
#include "sim/CameraBackground.h"
#include "sim/CameraPicture.h"
#endif

namespace orrin::sim {
namespace {

// The mean grey of each quarter of a picture: top left, top right, bottom left, bottom right.
using PhotoQuarters = std::array<double, 4>;

template <class GreyAt>
PhotoQuarters QuarterMeansOf(int width, int height, GreyAt grey) {
    PhotoQuarters sums{};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            sums[(y < height / 2 ? 0 : 2) + (x < width / 2 ? 0 : 1)] += grey(x, y);
        }
    }
    for (double& sum : sums) {
        sum /= (width / 2.0) * (height / 2.0);
    }
    return sums;
}

std::vector<unsigned char> PhotoFileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

struct PhotoCase {
    CaptureMode mode;
    std::uint64_t seed;
    NoiseLevel noise;
};

TEST(SimPhotoCaptureTest, EachCaptureHoldsOneUprightPhotoWithThePoseFedWithItsPicture) {
    const std::vector<PhotoCase> cases = {
        {CaptureMode::Hand, 1, NoiseLevel::None},      {CaptureMode::Hand, 1, NoiseLevel::Default},
        {CaptureMode::Hand, 2, NoiseLevel::None},      {CaptureMode::Hand, 2, NoiseLevel::Default},
        {CaptureMode::Hand, 3, NoiseLevel::None},      {CaptureMode::Hand, 3, NoiseLevel::Default},
        {CaptureMode::Circle, 1, NoiseLevel::Default}, {CaptureMode::Depth, 1, NoiseLevel::Default},
    };
    // Flat areas come back within a few grey levels of JPEG; the halves of the picture differ by
    // far more, so a photo turned or flipped cannot pass.
    constexpr double kGreyTolerance = 3.0;
    constexpr double kPoseTolerance = 1e-5;
    for (const PhotoCase& c : cases) {
        const std::string what = std::string(CaptureModes::Name(c.mode)) + " seed " +
                                 std::to_string(c.seed) + " noise " +
                                 std::string(Noise::Name(c.noise));
        SCOPED_TRACE(what);
        const TempDirectory dataDir;
        SimOptions options;
        std::string error;
        ASSERT_TRUE(RoomFile::BuiltIn("default", options.room, error)) << error;
        options.mode = c.mode;
        options.seed = c.seed;
        options.noise = c.noise;
        options.dataDir = dataDir.path();
        const SimResult result = Simulation(options).Run();
        ASSERT_TRUE(result.handedOver) << result.failure;
        EXPECT_TRUE(result.moduleErrors.empty()) << result.moduleErrors.front();
        ASSERT_EQ(result.photos.size(), 1u);
        ASSERT_EQ(result.photoPictures.size(), 1u);
        EXPECT_EQ(result.photosValid, 1);
        const CapturedPhoto& photo = result.photos[0];
        const FedPicture& fed = result.photoPictures[0];

        EXPECT_EQ(std::filesystem::path(photo.path),
                  std::filesystem::path(dataDir.path()) / "capture" / "photo_capture_0.jpg");
        JpegFrameCheck jpeg;
        const JpegFrameCheck::Frame frame = jpeg.CheckBytes(PhotoFileBytes(photo.path));
        ASSERT_TRUE(frame.valid) << frame.error;
        ASSERT_EQ(frame.width, fed.width);
        ASSERT_EQ(frame.height, fed.height);
        const std::vector<unsigned char>& rgb = jpeg.pixels();
        const PhotoQuarters written = QuarterMeansOf(frame.width, frame.height, [&](int x, int y) {
            const size_t at = (static_cast<size_t>(y) * frame.width + x) * 3;
            return 0.299 * rgb[at] + 0.587 * rgb[at + 1] + 0.114 * rgb[at + 2];
        });
        // The camera's grey is video range: the photo shows it stretched to full range.
        const PhotoQuarters picture = QuarterMeansOf(fed.width, fed.height, [&](int x, int y) {
            const double grey = fed.luma[static_cast<size_t>(y) * fed.width + x];
            return std::clamp((grey - 16.0) * 255.0 / 219.0, 0.0, 255.0);
        });
        for (size_t q = 0; q < 4; ++q) {
            EXPECT_NEAR(written[q], picture[q], kGreyTolerance) << "quarter " << q;
        }
        EXPECT_GT(std::fabs(picture[0] + picture[1] - picture[2] - picture[3]),
                  8.0 * kGreyTolerance)
            << "the picture's top and bottom differ";

        for (int i = 0; i < 3; ++i) {
            const double written_axis[3] = {photo.position.x, photo.position.y, photo.position.z};
            EXPECT_NEAR(written_axis[i], fed.pose.position[i], kPoseTolerance) << "axis " << i;
        }
        // The angles are compared as the rotation they make, which has no wrap at 360 degrees.
        const Quat fromAngles =
            Quat::FromYawPitchRoll(photo.rotation.y, photo.rotation.x, photo.rotation.z);
        const std::array<double, 4> made{fromAngles.x, fromAngles.y, fromAngles.z, fromAngles.w};
        double dot = 0.0;
        for (int i = 0; i < 4; ++i) {
            dot += made[i] * fed.pose.rotation[i];
        }
        const double sign = dot < 0.0 ? -1.0 : 1.0;
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(made[i], sign * fed.pose.rotation[i], kPoseTolerance) << "component " << i;
        }
    }
}

TEST(SimPhotoCaptureTest, ARoomWithoutOpeningsIsCapturedWithoutAPhoto) {
    SimOptions options;
    std::string error;
    ASSERT_TRUE(RoomFile::BuiltIn("default", options.room, error)) << error;
    options.room.openings.clear();
    const SimResult result = Simulation(options).Run();
    ASSERT_TRUE(result.handedOver) << result.failure;
    EXPECT_TRUE(result.photos.empty());
    EXPECT_TRUE(result.photoPictures.empty());
}

#if ORRIN_SIM_HAS_FRAMES
// The camera's picture of the true room: what lies in front of the camera fills it, and what
// lies behind is cut away rather than folded onto the picture.
TEST(SimPhotoCaptureTest, TheCameraPictureShowsWhatIsInFrontOfTheCamera) {
    Room room;
    std::string error;
    ASSERT_TRUE(RoomFile::BuiltIn("rectangle", room, error)) << error;
    // Bare walls: the wall close by is the wall, not something set in it.
    room.openings.clear();
    room.tables.clear();
    const Vec3 eye = room.ToWorld({room.start.x, room.start.z}, room.start.eye);
    CameraBackground background(room);
    const render::Background& seen = background.From(eye);
    const long floorGrey = CameraPicture::GreyOf(seen.polygons[0].color);
    const long ceilingGrey = CameraPicture::GreyOf(seen.polygons[1].color);
    // A wall a hand's width ahead: most of it lies to the sides of and behind the camera.
    const Vec2 wallPoint = room.PointOnWall(0, room.WallLength(0) / 2.0);
    const Vec2 nearWall = wallPoint + room.WallInward(0) * 0.1;
    const double wallYaw =
        std::atan2(wallPoint.x - nearWall.x, wallPoint.z - nearWall.z) * 180.0 / std::numbers::pi;
    struct View {
        const char* name;
        Vec3 eye;
        Quat rotation;
        long grey;  // < 0: the wall's, which is shaded by where it faces
    };
    const std::vector<View> views = {
        {"down at the floor", eye, Quat::FromYawPitchRoll(0, 90, 0), floorGrey},
        {"up at the ceiling", eye, Quat::FromYawPitchRoll(0, -90, 0), ceilingGrey},
        {"at a wall close by", room.ToWorld(nearWall, 1.2), Quat::FromYawPitchRoll(wallYaw, 0, 0),
         -1},
    };
    CameraPicture camera(room);
    std::vector<std::uint8_t> luma(640 * 480);
    for (const View& view : views) {
        SCOPED_TRACE(view.name);
        camera.Paint(view.eye, view.rotation, 644.0, luma.data(), 640, 480);
        const long first = luma[0];
        if (view.grey >= 0) {
            EXPECT_EQ(first, view.grey);
        } else {
            EXPECT_NE(first, floorGrey);
            EXPECT_NE(first, ceilingGrey);
        }
        size_t others = 0;
        for (std::uint8_t grey : luma) {
            others += grey != first ? 1 : 0;
        }
        EXPECT_EQ(others, 0u) << "one surface fills the picture";
    }
}
#endif

}  // namespace
}  // namespace orrin::sim
