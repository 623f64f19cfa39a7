#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "orrin/orrin.h"
#include "platform/math/Vec3.h"
#include "support/CaptureDriver.h"
#include "support/TestHost.h"

namespace orrin::testing {

// A depth-sensor capture through the C interface: a device with the sensor, a configuration
// that turns the depth-sensor capture on, the host's session message and its answers to the
// three help pages, then the floor. The room it feeds is the rectangle x in [0, 4], z in [0, 3]
// with the ceiling 2.5 m above the floor, its planes exact.
class LidarSession {
public:
    static constexpr float kRoomWidth = 4.0f;
    static constexpr float kRoomDepth = 3.0f;
    static constexpr float kRoomHeight = 2.5f;
    static constexpr float kEyeY = 0.2f;    // the camera's height, world y
    static constexpr uint64_t kWallA = 11;  // z = 0, facing +z
    static constexpr uint64_t kWallB = 12;  // x = 4, facing -x
    static constexpr uint64_t kWallC = 13;  // z = 3, facing -z
    static constexpr uint64_t kWallD = 14;  // x = 0, facing +x
    static constexpr uint64_t kCeiling = 20;

    // `dataDir` keeps stored preferences across sessions; empty for a fresh one.
    // A development build writes the development log to the host too.
    explicit LidarSession(const std::string& dataDir = {}, bool lidarInConfig = true,
                          bool developmentBuild = false);

    // Opens the capture, says the host supports the depth sensor, closes the three pages and
    // finds the floor at `floorY`: the corner step is on.
    void Start(float floorY = CaptureDriver::kFloorY);

    static orrin_plane Wall(uint64_t id, platform::Vec3 center, platform::Vec3 normal, float width,
                            float height = kRoomHeight);
    static orrin_plane Ceiling(uint64_t id = kCeiling);
    // The four walls of the room, in the order A, B, C, D.
    static std::vector<orrin_plane> RoomWalls();
    void AddCeiling();
    void AddWalls();

    // The camera in the middle of the room at eye height looking at `target`; one frame.
    void AimAtWall(platform::Vec3 target);
    // The middle of wall A, B, C or D as seen from the room's centre.
    void AimAtWallOf(uint64_t wall);
    // The camera 1.8 m above the floor looking straight down at (x, z); one frame.
    void LookDownAt(float x, float z);
    void Seconds(float seconds);
    // Holds the aim on the wall for longer than the confirmation takes, and a little more so
    // that the corners follow.
    void ConfirmAimed();

    std::vector<std::string> Events() const;
    size_t Count(const std::string& event) const;
    std::string Banner(std::string_view name);

    TempDir configDir;
    std::string configPath;
    TestHost host;
    CaptureDriver capture{host};
};

}  // namespace orrin::testing
