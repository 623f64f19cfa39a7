// The simulated environment depth: ray cast metres along the view axis through the sensor's
// pixels, in the sensor's own orientation, with the confidence of each pixel.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "sim/DepthCamera.h"
#include "sim/Quat.h"
#include "sim/Room.h"
#include "sim/RoomRayCaster.h"
#include "sim/SensorOptics.h"
#include "sim/SimDevice.h"

namespace orrin::sim {
namespace {

// A 4 m x 12 m room, 2.5 m high, with a table: wall 0 runs along z = 0 facing +z.
Room DepthCameraRoom() {
    Room room;
    room.height = 2.5;
    room.corners = {{0, 0}, {4, 0}, {4, 12}, {0, 12}};
    room.tables.push_back({{{1, 6}, {3, 6}, {3, 7}, {1, 7}}, 0.75});
    return room;
}

// Both sensors' focal length in sensor pixels: the camera's 1450 px over 1920 (1440) px,
// scaled to 256 (192).
constexpr double kDepthFocal = 1450.0 * 256.0 / 1920.0;

struct DepthPixelCase {
    const char* what;
    bool landscape;
    Vec2 position;
    double yaw;
    double pitch;
    int u;
    int v;
    double depth;
    uint8_t confidence;
};

TEST(DepthCameraTest, PixelsMeasureTheTrueRoomAlongTheViewAxisWithTheirConfidence) {
    const Room room = DepthCameraRoom();
    // The sensor's last column, seen at (255.5 - 128) / f off the axis: under a portrait screen
    // it looks down, upright in landscape it looks right.
    const double edge = (255.5 - 128.0) / kDepthFocal;
    const DepthPixelCase cases[] = {
        {"wall 0 faced from 1.5 m, centre", false, {2, 1.5}, 180, 0, 128, 96, 1.5, 2},
        {"wall 0 faced from 1.5 m, corner pixel", false, {2, 1.5}, 180, 0, 0, 0, 1.5, 2},
        {"floor straight down", false, {2, 3}, 0, 90, 128, 96, 1.5, 2},
        // The pixel's centre lies half a pixel below the axis.
        {"floor at 45 degrees",
         false,
         {2, 3},
         0,
         45,
         128,
         96,
         1.5 / (std::sqrt(0.5) * (1.0 + 0.5 / kDepthFocal)),
         2},
        {"table top straight down", false, {2, 6.5}, 0, 90, 128, 96, 0.75, 2},
        {"portrait: the last column looks down at the floor",
         false,
         {2, 2.9},
         180,
         0,
         255,
         96,
         1.5 / edge,
         2},
        {"portrait: the first column looks up at the ceiling",
         false,
         {2, 2.9},
         180,
         0,
         0,
         96,
         1.0 / edge,
         2},
        {"landscape: the last column looks right at wall 0",
         true,
         {2, 2.9},
         180,
         0,
         255,
         96,
         2.9,
         2},
        {"wall 0 beyond 5 m", false, {2, 5.5}, 180, 0, 128, 96, 5.5, 0},
        {"between high and low distance", false, {2, 4.0}, 180, 0, 128, 96, 4.0, 1},
        // 0.1 m from wall 0, looking along +x: the view's right edge meets it at about 64°.
        {"wall 0 at a grazing angle",
         false,
         {1, 0.1},
         90,
         0,
         128,
         0,
         0.1 / ((96 - 0.5) / kDepthFocal),
         1},
        {"outside the room, looking away", false, {2, -1}, 180, 0, 128, 96, 0.0, 0},
    };
    for (const DepthPixelCase& c : cases) {
        const DeviceCamera camera = c.landscape ? DeviceCamera::Landscape() : DeviceCamera{};
        const SensorOptics optics(camera.focal, camera.intrinsicsWidth, camera.intrinsicsHeight);
        DepthCamera depth(room, optics);
        depth.Capture({c.position.x, 1.5, c.position.z}, Quat::FromYawPitchRoll(c.yaw, c.pitch, 0));
        EXPECT_NEAR(depth.DepthAt(c.u, c.v), c.depth, 1e-4) << c.what;
        EXPECT_EQ(depth.ConfidenceAt(c.u, c.v), c.confidence) << c.what;
    }
}

TEST(DepthCameraTest, TheImagesAreR32FMetresAndR8ConfidenceOfTheSensorsSizeInPlace) {
    const DeviceCamera camera;
    const SensorOptics optics(camera.focal, camera.intrinsicsWidth, camera.intrinsicsHeight);
    EXPECT_NEAR(optics.fx(), kDepthFocal, 1e-9);
    EXPECT_NEAR(optics.fy(), kDepthFocal, 1e-9);
    EXPECT_TRUE(optics.portrait());
    const Room room = DepthCameraRoom();
    DepthCamera depth(room, optics);
    const orrin_image& image = depth.depth();
    const orrin_image& confidence = depth.confidence();
    EXPECT_EQ(image.format, ORRIN_PIXEL_FORMAT_R32F);
    EXPECT_EQ(image.width, 256);
    EXPECT_EQ(image.height, 192);
    EXPECT_EQ(image.strides[0], 256 * 4);
    EXPECT_EQ(confidence.format, ORRIN_PIXEL_FORMAT_R8);
    EXPECT_EQ(confidence.width, 256);
    EXPECT_EQ(confidence.height, 192);
    EXPECT_EQ(confidence.strides[0], 256);

    // Each capture draws into the same buffers, and a pose met again is drawn again; the pixel at
    // row 10, column 100 (on the wall) is read from the bytes the module is given.
    const uint8_t* before = image.planes[0];
    const Quat facingWall0 = Quat::FromYawPitchRoll(180, 0, 0);
    depth.Capture({2, 1.5, 2.5}, facingWall0);
    depth.Capture({2, 1.5, 1.5}, facingWall0);
    EXPECT_NEAR(depth.DepthAt(100, 10), 1.5, 1e-4);
    depth.Capture({2, 1.5, 2.5}, facingWall0);
    EXPECT_EQ(image.planes[0], before);
    float pixel = 0.0f;
    std::memcpy(&pixel, image.planes[0] + 10 * image.strides[0] + 100 * sizeof(float),
                sizeof pixel);
    EXPECT_FLOAT_EQ(pixel, depth.DepthAt(100, 10));
    EXPECT_NEAR(pixel, 2.5, 1e-4);
    EXPECT_EQ(confidence.planes[0][10 * confidence.strides[0] + 100], depth.ConfidenceAt(100, 10));
}

// Leaving out the walls and tables outside the view must change no pixel: each is checked
// against a ray cast of its own from an L-shaped room's corners and middle, looking every way.
TEST(DepthCameraTest, EveryPixelIsTheNearestSurfaceAlongItsOwnRay) {
    Room room;
    room.height = 2.5;
    room.corners = {{0, 0}, {5, 0}, {5, 2}, {2, 2}, {2, 5}, {0, 5}};
    room.tables.push_back({{{0.5, 0.5}, {1.5, 0.5}, {1.5, 1.2}, {0.5, 1.2}}, 0.75});
    const DeviceCamera camera;
    const SensorOptics optics(camera.focal, camera.intrinsicsWidth, camera.intrinsicsHeight);
    DepthCamera depth(room, optics);
    RoomRayCaster caster(room);
    int mismatches = 0;
    for (Vec2 place : {Vec2{1, 1}, Vec2{4.5, 1}, Vec2{1, 4.5}, Vec2{0.3, 0.3}}) {
        for (double yaw = 0; yaw < 360; yaw += 45) {
            for (double pitch : {-40.0, 0.0, 40.0}) {
                const Vec3 eye{place.x, 1.5, place.z};
                const Quat rotation = Quat::FromYawPitchRoll(yaw, pitch, 7);
                depth.Capture(eye, rotation);
                caster.MoveTo(eye);
                for (int32_t v = 0; v < SensorOptics::kHeight; v += 7) {
                    for (int32_t u = 0; u < SensorOptics::kWidth; u += 5) {
                        const Vec3 ray = optics.Direction(u + 0.5, v + 0.5);
                        const double length = ray.Length();
                        const RoomHit hit = caster.Cast(rotation.Rotate(ray * (1.0 / length)));
                        if (std::fabs(depth.DepthAt(u, v) - hit.distance / length) > 1e-4) {
                            ++mismatches;
                        }
                    }
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace orrin::sim
