#pragma once

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "api/Module.h"
#include "capture/ArManager.h"
#include "capture/CaptureProcessManager.h"
#include "orrin/orrin.h"
#include "platform/math/Quat.h"
#include "support/BenchDataDir.h"

namespace orrin::bench {

inline constexpr int kCorners = 40;
inline constexpr float kFloorY = -1.2f;
inline constexpr float kRoomRadius = 3.0f;

// A module in the AR capture scene with 40 corners placed on a circle round the origin; in the
// corner step's circle mode when asked.
class CaptureRoom {
public:
    explicit CaptureRoom(bool circleMode = false) : dataDir_(MakeBenchDataDir("orrin-bench")) {
        orrin_options options = ORRIN_OPTIONS_INIT;
        options.data_dir = dataDir_.c_str();
        options.screen_width = 1080;
        options.screen_height = 1920;
        options.device_model = "BenchPhone";
        module_ = orrin_create(&options, nullptr);
        orrin_send_message(module_, "BootstrapScene", "OnNativeMessageReceived", R"({"Type":100})");
        orrin_frame(module_, kDelta);
        if (circleMode) {
            Inside([] { ArManager::Instance()->captureConfig()->IsUsingTandorCircleMode = true; });
        }

        orrin_plane floor{};
        floor.id = {0, 1};
        floor.pose = orrin_pose{{0.0f, kFloorY, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
        floor.size[0] = 10.0f;
        floor.size[1] = 10.0f;
        floor.alignment = ORRIN_PLANE_ALIGNMENT_HORIZONTAL_UP;
        orrin_ar_planes_changed(module_, &floor, 1, nullptr, 0, nullptr, 0);
        orrin_frame(module_, kDelta);
        // A first capture: the corner step's introduction is closed as a user would.
        orrin_press(module_, "CornerFirstUseCloseButton");
        orrin_frame(module_, kDelta);

        for (int i = 0; i < kCorners; ++i) {
            const float angle = static_cast<float>(i) * 2.0f * 3.14159265f / kCorners;
            LookDownAt(kRoomRadius * std::cos(angle), kRoomRadius * std::sin(angle));
            orrin_frame(module_, kDelta);
            Inside([] { ArManager::Instance()->OnAddCornerClick(false, false); });
        }
    }
    ~CaptureRoom() {
        orrin_destroy(module_);
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }
    CaptureRoom(const CaptureRoom&) = delete;
    CaptureRoom& operator=(const CaptureRoom&) = delete;

    void LookDownAt(float x, float z) { SetCamera(x, 0.0f, z, platform::Quat::Euler(90, 0, 0)); }
    void SetCamera(float x, float y, float z, platform::Quat rotation) {
        const orrin_pose pose{{x, y, z}, {rotation.x, rotation.y, rotation.z, rotation.w}};
        orrin_ar_camera(module_, &pose);
    }
    // Closes the room and the height step's introduction, so the step follows the aim.
    void CloseRoom() {
        Inside([] { CaptureProcessManager::Instance()->OnRoomClosed(); });
        orrin_frame(module_, kDelta);
        orrin_press(module_, "HeightFirstUseCloseButton");
        orrin_frame(module_, kDelta);
    }
    void Frame() { orrin_frame(module_, kDelta); }
    orrin_module* module() const { return module_; }
    // The snapshot's text, valid until the next call on the module; empty when refused.
    std::string_view Inspect(const char* query) {
        const char* json = nullptr;
        return orrin_inspect(module_, query, &json) == ORRIN_OK ? std::string_view(json)
                                                                : std::string_view();
    }

    template <class F>
    void Inside(F&& work) {
        api::Module::Entry entry(module_->module);
        work();
    }

    static constexpr float kDelta = 1.0f / 60.0f;

private:
    std::string dataDir_;
    orrin_module* module_ = nullptr;
};

}  // namespace orrin::bench
