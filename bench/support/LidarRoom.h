#pragma once

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "api/Module.h"
#include "capture/CaptureProcessManager.h"
#include "depth/AiPlaneManager.h"
#include "depth/LidarPlaneActor.h"
#include "orrin/orrin.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "support/BenchDataDir.h"

namespace orrin::bench {

// A module in the depth-sensor corner step: the floor, the ceiling 2.5 m above it and 24 wall
// planes round the origin as the sides of a regular 24-gon, 12 of them confirmed.
class LidarRoom {
public:
    static constexpr int kWalls = 24;
    static constexpr int kConfirmed = 12;
    static constexpr float kFloorY = -1.2f;
    static constexpr float kRadius = 3.0f;
    static constexpr float kEyeY = 0.2f;
    static constexpr float kDelta = 1.0f / 60.0f;

    LidarRoom() : dataDir_(MakeBenchDataDir("orrin-bench-lidar")) {
        const std::string config = dataDir_ + "/lidar_config.json";
        std::ofstream(config) << R"({"AiConfig":{"IsLidarPrototypeEnabled":true}})";
        orrin_options options = ORRIN_OPTIONS_INIT;
        options.data_dir = dataDir_.c_str();
        options.config_path = config.c_str();
        options.has_depth_sensor = 1;
        options.screen_width = 1080;
        options.screen_height = 1920;
        options.device_model = "BenchPhone";
        module_ = orrin_create(&options, nullptr);
        orrin_send_message(module_, "BootstrapScene", "OnNativeMessageReceived", R"({"Type":100})");
        orrin_frame(module_, kDelta);
        orrin_send_message(module_, "ArNativeMessageReceiver", "OnNativeMessageReceived",
                           R"({"Type":6,"IsLidarCompatible":true,"CanInsertObjects":false})");
        // The three help pages of a first depth-sensor capture, closed as the host reports.
        for (int page = 0; page < 3; ++page) {
            orrin_send_message(module_, "ArNativeMessageReceiver", "OnNativeMessageReceived",
                               R"({"Type":4})");
            orrin_frame(module_, kDelta);
        }
        orrin_plane floor =
            Plane(1, {0.0f, kFloorY, 0.0f}, platform::Quat::identity(), 10.0f, 10.0f);
        floor.alignment = ORRIN_PLANE_ALIGNMENT_HORIZONTAL_UP;
        floor.classification = ORRIN_PLANE_CLASSIFICATION_FLOOR;
        orrin_ar_planes_changed(module_, &floor, 1, nullptr, 0, nullptr, 0);
        orrin_frame(module_, kDelta);

        orrin_plane planes[kWalls + 1];
        planes[0] =
            Plane(2, {0.0f, kFloorY + 2.5f, 0.0f}, platform::Quat::Euler(180, 0, 0), 6.0f, 6.0f);
        planes[0].alignment = ORRIN_PLANE_ALIGNMENT_HORIZONTAL_DOWN;
        planes[0].classification = ORRIN_PLANE_CLASSIFICATION_CEILING;
        const float side = 2.0f * kRadius * std::tan(3.14159265f / kWalls);
        for (int i = 0; i < kWalls; ++i) {
            const platform::Vec3 middle = MiddleOfWall(i);
            const platform::Vec3 inward = platform::Vec3{-middle.x, 0.0f, -middle.z}.normalized();
            planes[i + 1] =
                Plane(static_cast<uint64_t>(100 + i), {middle.x, kFloorY + 1.25f, middle.z},
                      platform::Quat::LookRotation(platform::Vec3::down(), inward), side, 2.5f);
            planes[i + 1].alignment = ORRIN_PLANE_ALIGNMENT_VERTICAL;
            planes[i + 1].classification = ORRIN_PLANE_CLASSIFICATION_WALL;
        }
        orrin_ar_planes_changed(module_, planes, kWalls + 1, nullptr, 0, nullptr, 0);
        orrin_frame(module_, kDelta);
        // Every other wall confirmed, as the step does once its countdown has run out.
        Inside([] {
            auto* planes = static_cast<AiPlaneManager*>(
                CaptureProcessManager::Instance()->AiPlaneManager.get());
            for (int i = 0; i < kConfirmed; ++i) {
                if (LidarPlaneActor* wall =
                        planes->WallWithId({0, static_cast<uint64_t>(100 + 2 * i)})) {
                    planes->ConfirmWall(*wall);
                    planes->OnWallConfirmed(*wall);
                }
            }
        });
        orrin_frame(module_, kDelta);
    }
    ~LidarRoom() {
        orrin_destroy(module_);
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }
    LidarRoom(const LidarRoom&) = delete;
    LidarRoom& operator=(const LidarRoom&) = delete;

    // The floor-plan middle of wall i.
    static platform::Vec3 MiddleOfWall(int i) {
        const float angle = (static_cast<float>(i) + 0.5f) * 2.0f * 3.14159265f / kWalls;
        const float apothem = kRadius * std::cos(3.14159265f / kWalls);
        return {apothem * std::cos(angle), 0.0f, apothem * std::sin(angle)};
    }
    // From the centre at eye height, a little below eye height on wall i: the floor aim lands
    // far beyond the wall, so the step aims at walls.
    void LookAtWall(int i) {
        const platform::Vec3 eye{0.0f, kEyeY, 0.0f};
        const platform::Vec3 middle = MiddleOfWall(i);
        const platform::Quat rotation =
            platform::Quat::LookRotation(platform::Vec3{middle.x, kEyeY - 0.1f, middle.z} - eye);
        const orrin_pose pose{{eye.x, eye.y, eye.z},
                              {rotation.x, rotation.y, rotation.z, rotation.w}};
        orrin_ar_camera(module_, &pose);
    }
    void Frame() { orrin_frame(module_, kDelta); }

    template <class F>
    void Inside(F&& work) {
        api::Module::Entry entry(module_->module);
        work();
    }

private:
    static orrin_plane Plane(uint64_t id, platform::Vec3 center, platform::Quat rotation,
                             float width, float length) {
        orrin_plane plane{};
        plane.id = {0, id};
        plane.pose = orrin_pose{{center.x, center.y, center.z},
                                {rotation.x, rotation.y, rotation.z, rotation.w}};
        plane.size[0] = width;
        plane.size[1] = length;
        return plane;
    }

    std::string dataDir_;
    orrin_module* module_ = nullptr;
};

}  // namespace orrin::bench
