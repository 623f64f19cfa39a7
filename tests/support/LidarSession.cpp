#include "support/LidarSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/math/Quat.h"
#include "support/UiView.h"

namespace orrin::testing {

using platform::Quat;
using platform::Vec3;

namespace {

orrin_pose PoseOf(Vec3 position, Quat rotation) {
    return orrin_pose{{position.x, position.y, position.z},
                      {rotation.x, rotation.y, rotation.z, rotation.w}};
}

std::string WriteLidarConfig(const TempDir& dir, bool lidar) {
    const std::string path = (dir.path() / "capture_config.json").string();
    std::ofstream(path) << R"({"AiConfig":{"IsLidarPrototypeEnabled":)"
                        << (lidar ? "true" : "false") << "}}";
    return path;
}

}  // namespace

LidarSession::LidarSession(const std::string& dataDir, bool lidarInConfig, bool developmentBuild)
    : configPath(WriteLidarConfig(configDir, lidarInConfig)), host([&](orrin_options& options) {
          options.config_path = configPath.c_str();
          options.has_depth_sensor = 1;
          options.development_build = developmentBuild ? 1 : 0;
          if (!dataDir.empty()) {
              options.data_dir = dataDir.c_str();
          }
      }) {
    capture.LeaveIntroductionsOpen();
}

void LidarSession::Start(float floorY) {
    capture.OpenArCapture();
    EXPECT_EQ(host.Send("ArNativeMessageReceiver", "OnNativeMessageReceived",
                        R"({"Type":6,"IsLidarCompatible":true,"CanInsertObjects":false})"),
              ORRIN_OK);
    // The first capture with the depth sensor walks through three help pages of the host's.
    for (int page = 0; page < 3; ++page) {
        const auto help = capture.Capture().hostHelp;
        if (!help || help->type.rfind("LIDAR_", 0) != 0) {
            break;
        }
        EXPECT_EQ(host.Send("ArNativeMessageReceiver", "OnNativeMessageReceived", R"({"Type":4})"),
                  ORRIN_OK);
        capture.Frames(1);
    }
    if (floorY != CaptureDriver::kFloorY) {
        // The floor is taken 0.6 m to 2 m below the camera.
        capture.SetCamera({0.0f, floorY + 1.2f, 0.0f}, Quat::Euler(90.0f, 0.0f, 0.0f));
    }
    capture.AddFloor(floorY);
}

orrin_plane LidarSession::Wall(uint64_t id, Vec3 center, Vec3 normal, float width, float height) {
    orrin_plane plane =
        CaptureDriver::Plane(id, center, width, height, ORRIN_PLANE_ALIGNMENT_VERTICAL);
    // The plane's up is the wall's normal; its length runs down the wall.
    plane.pose = PoseOf(center, Quat::LookRotation(Vec3::down(), normal));
    plane.classification = ORRIN_PLANE_CLASSIFICATION_WALL;
    return plane;
}

orrin_plane LidarSession::Ceiling(uint64_t id) {
    const Vec3 center{kRoomWidth / 2, CaptureDriver::kFloorY + kRoomHeight, kRoomDepth / 2};
    orrin_plane plane = CaptureDriver::Plane(id, center, kRoomWidth, kRoomDepth,
                                             ORRIN_PLANE_ALIGNMENT_HORIZONTAL_DOWN);
    plane.pose = PoseOf(center, Quat::Euler(180.0f, 0.0f, 0.0f));
    plane.classification = ORRIN_PLANE_CLASSIFICATION_CEILING;
    return plane;
}

std::vector<orrin_plane> LidarSession::RoomWalls() {
    const float y = CaptureDriver::kFloorY + kRoomHeight / 2;
    return {
        Wall(kWallA, {kRoomWidth / 2, y, 0.0f}, Vec3::forward(), kRoomWidth),
        Wall(kWallB, {kRoomWidth, y, kRoomDepth / 2}, Vec3::left(), kRoomDepth),
        Wall(kWallC, {kRoomWidth / 2, y, kRoomDepth}, Vec3::back(), kRoomWidth),
        Wall(kWallD, {0.0f, y, kRoomDepth / 2}, Vec3::right(), kRoomDepth),
    };
}

void LidarSession::AddCeiling() {
    EXPECT_EQ(capture.AddPlanes({Ceiling()}), ORRIN_OK);
    capture.Frames(1);
}

void LidarSession::AddWalls() {
    EXPECT_EQ(capture.AddPlanes(RoomWalls()), ORRIN_OK);
    capture.Frames(1);
}

void LidarSession::AimAtWall(Vec3 target) {
    const Vec3 eye{kRoomWidth / 2, kEyeY, kRoomDepth / 2};
    capture.SetCamera(eye, Quat::LookRotation(target - eye));
    capture.Frames(1);
}

void LidarSession::AimAtWallOf(uint64_t wall) {
    // A tenth of a metre below the eye, 1.5 m to 2 m away: the floor aim lands 20 m and more
    // behind the wall.
    const float y = kEyeY - 0.1f;
    switch (wall) {
        case kWallA:
            AimAtWall({kRoomWidth / 2 + 0.3f, y, 0.0f});
            break;
        case kWallB:
            AimAtWall({kRoomWidth, y, kRoomDepth / 2 + 0.3f});
            break;
        case kWallC:
            AimAtWall({kRoomWidth / 2 - 0.3f, y, kRoomDepth});
            break;
        default:
            AimAtWall({0.0f, y, kRoomDepth / 2 - 0.3f});
            break;
    }
}

void LidarSession::LookDownAt(float x, float z) {
    capture.SetCamera({x, CaptureDriver::kFloorY + 1.8f, z}, Quat::Euler(90.0f, 0.0f, 0.0f));
    capture.Frames(1);
}

void LidarSession::Seconds(float seconds) {
    capture.Frames(static_cast<int>(seconds * 60.0f + 0.5f));
}

void LidarSession::ConfirmAimed() {
    Seconds(2.0f);
}

std::vector<std::string> LidarSession::Events() const {
    std::vector<std::string> events;
    for (const auto& call : host.CallsTo("sendAnalyticsEvent")) {
        events.push_back(call.args.at(0).string);
    }
    return events;
}

size_t LidarSession::Count(const std::string& event) const {
    const auto events = Events();
    return static_cast<size_t>(std::count(events.begin(), events.end(), event));
}

std::string LidarSession::Banner(std::string_view name) {
    const UiView ui = capture.Ui();
    return ui.IsShown(name) ? ui.TextOf(name) : std::string("(hidden)");
}

}  // namespace orrin::testing
