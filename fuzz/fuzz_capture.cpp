// A whole capture read from the input: the AR capture opens on a floor, then each step is one
// byte that picks what the user, the device or the host does next — aim at the floor, look
// around, press a control, let time pass, a host message, a plane report, a touch, a camera or
// depth frame, an inspection — followed by its values, one byte each, scaled into the ranges a
// real capture moves in. Plausible values are what carries the fuzzer past the corners into the
// height and the doors-and-windows steps, where the raw-number targets never arrive.
//
// The first byte holds the host options (FuzzHost).

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ByteReader.h"
#include "FuzzHost.h"

namespace {

using orrin::fuzz::ByteReader;
using orrin::fuzz::FuzzHost;

constexpr float kFloorY = -1.2f;
constexpr float kRoom = 4.0f;  // the floor points aimed at lie within this many metres

const char* const kControls[] = {
    "AddCornerButton",           "AddDoorButton",      "UndoButton",
    "CloseRoomButton",           "SetHeightButton",    "ExitButton",
    "ExitConfirmButton",         "ExitCancelButton",   "CornerFirstUseCloseButton",
    "HeightFirstUseCloseButton", "AddCornerQteButton", "DisableTandorCircleButton"};
const char* const kQueries[] = {"scene", "config", "translations", "objects", "ui", "capture"};
const char* const kItemTypes[] = {"door", "double_door", "window", "outlet", "heater", "chair"};
const char* const kSubtypes[] = {"door_single", "door_double_glass", "window_tilt", "", "{0}"};
const char* const kClasses[] = {"floor", "wall",  "ceil",  "door",   "window", "edge",
                                "edgeh", "edgev", "edgec", "corner", "outlet", "heater"};

template <class T, size_t N>
const T& Pick(ByteReader& input, const T (&choices)[N]) {
    return choices[input.U8() % N];
}

std::string Number(float value) {
    return std::to_string(value);
}

std::string Bool(bool value) {
    return value ? "true" : "false";
}

// Degrees applied z, then x, then y, as the module's own rotations are.
orrin_pose Pose(float x, float y, float z, float pitch, float yaw) {
    constexpr float kHalfRadians = 3.14159265f / 360.0f;
    const float sx = std::sin(pitch * kHalfRadians), cx = std::cos(pitch * kHalfRadians);
    const float sy = std::sin(yaw * kHalfRadians), cy = std::cos(yaw * kHalfRadians);
    // qy * qx: (0, sy, 0, cy) * (sx, 0, 0, cx)
    return orrin_pose{{x, y, z}, {cy * sx, sy * cx, -sy * sx, cy * cx}};
}

class Capture {
public:
    Capture(FuzzHost& host, ByteReader& input) : host_(host), input_(input) {}

    void Open() {
        host_.Send("BootstrapScene", "OnNativeMessageReceived", R"({"Type":100})");
        host_.Frame(1.0f / 60.0f);
        AddPlane(1, 0.0f, kFloorY, 0.0f, 10.0f, false);
        host_.Frame(1.0f / 60.0f);
    }

    void Step() {
        switch (input_.U8() % 12) {
            case 0:
                AimAtFloor();
                break;
            case 1:
                Look();
                break;
            case 2:
                host_.Press(Pick(input_, kControls));
                host_.Frame(1.0f / 60.0f);
                break;
            case 3:
                host_.Frames(1 + input_.U8() % 30);
                break;
            case 4:
                Message();
                break;
            case 5:
                Planes();
                break;
            case 6:
                Touch();
                break;
            case 7:
                host_.Inspect(Pick(input_, kQueries));
                break;
            case 8:
                Tracking();
                break;
            case 9:
                CameraFrame();
                break;
            case 10:
                Depth();
                break;
            default:
                Intrinsics();
                break;
        }
    }

private:
    float Across() { return input_.Between(-kRoom, kRoom); }

    void Camera(const orrin_pose& pose) {
        host_.Call("orrin_ar_camera", [&] { return orrin_ar_camera(host_.module(), &pose); });
    }

    // Straight down from the tracking origin's height onto the floor point.
    void AimAtFloor() {
        aimX_ = Across();
        aimZ_ = Across();
        Camera(Pose(aimX_, 0.0f, aimZ_, 90.0f, 0.0f));
        host_.Frame(1.0f / 60.0f);
    }

    void Look() {
        const float x = Across(), z = Across();
        const float y = kFloorY + input_.Between(0.0f, 3.0f);
        const float pitch = input_.Between(-90.0f, 90.0f), yaw = input_.Between(0.0f, 360.0f);
        Camera(Pose(x, y, z, pitch, yaw));
        host_.Frame(1.0f / 60.0f);
    }

    void Message() {
        const char* receiver = "ArNativeMessageReceiver";
        const char* operation = "OnNativeMessageReceived";
        const uint8_t flags = input_.U8();
        std::string text;
        switch (input_.U8() % 10) {
            case 0:
                text = Detection(flags);
                break;
            case 1:
                text = SymbolChange(flags);
                break;
            case 2:
                text = R"({"Type":3})";
                break;
            case 3:
                text = R"({"Type":4})";
                break;
            case 4:
                text = CornerDetection(flags);
                break;
            case 5:
                text = R"({"Type":6,"IsLidarCompatible":)" + Bool(flags & 1) +
                       R"(,"CanInsertObjects":)" + Bool(flags & 2) + "}";
                break;
            case 6:
                receiver = "ArManager";
                operation = "OnConfigMessageReceived";
                text = R"({"IsUsingUsElecticalSymbols":)" + Bool(flags & 1) + "}";
                break;
            case 7:
                receiver = "CaptureProcessManager";
                operation = "OnTranslationsReady";
                text = R"({"Capture_StartDoor":"Door {0}","ar_help_aim_on_floor":"%s%n"})";
                break;
            case 8:
                receiver = "CaptureProcessManager";
                operation = "OnExitClick";
                break;
            default:
                receiver = "CaptureProcessManager";
                operation = (flags & 1) != 0 ? "FinishCapture" : "OnRoomClosed";
                break;
        }
        host_.Send(receiver, operation, text);
        host_.Frame(1.0f / 60.0f);
    }

    // Each value is read in a statement of its own: the order of the reads is the encoding,
    // and the operands of one expression have none.
    std::string Detection(uint8_t flags) {
        const float topX = Across();
        const float topY = input_.Between(-1.5f, 1.5f);
        const float topZ = Across();
        const float bottomX = Across();
        const float bottomY = input_.Between(-1.5f, 1.5f);
        const float bottomZ = Across();
        const std::string type = Pick(input_, kItemTypes);
        const std::string subtype = Pick(input_, kSubtypes);
        std::string text = R"({"Type":1,"HasDetectedSomething":)" + Bool(flags & 1) +
                           R"(,"TopX":)" + Number(topX) + R"(,"TopY":)" + Number(topY) +
                           R"(,"TopZ":)" + Number(topZ) + R"(,"BottomX":)" + Number(bottomX) +
                           R"(,"BottomY":)" + Number(bottomY) + R"(,"BottomZ":)" + Number(bottomZ) +
                           R"(,"IsDoor":)" + Bool(flags & 2) + R"(,"ObjectType":")" + type +
                           R"(","SubType":")" + subtype + "\"";
        if ((flags & 4) != 0) {
            text += R"(,"WallItemId":"item-)" + std::to_string(input_.U8() % 4) + "\"";
        }
        return text + "}";
    }

    std::string SymbolChange(uint8_t flags) {
        const std::string type = Pick(input_, kItemTypes);
        const std::string subtype =
            (flags & 1) != 0 ? "null" : "\"" + std::string(Pick(input_, kSubtypes)) + "\"";
        return R"({"Type":2,"SymbolType":")" + type + R"(","Subtype":)" + subtype + "}";
    }

    // A corner recogniser's answer: screen fractions and a confidence.
    std::string CornerDetection(uint8_t flags) {
        std::string corners;
        for (int i = 0; i < flags % 4; ++i) {
            const float x = input_.Between(0, 1);
            const float y = input_.Between(0, 1);
            const float confidence = input_.Between(0, 1);
            corners += std::string(i == 0 ? "" : ",") + R"({"x":)" + Number(x) + R"(,"y":)" +
                       Number(y) + R"(,"z":)" + Number(confidence) + "}";
        }
        const std::string scene = Pick(input_, kClasses);
        return R"({"Type":5,"ListCorners":[)" + corners +
               R"(],"ListPointClouds":[{"x":0.5,"y":0.5,"z":0}],)" +
               R"("ContextAwarenessClassification":")" + scene + "\"}";
    }

    void AddPlane(uint64_t id, float x, float y, float z, float size, bool vertical) {
        orrin_plane plane = MakePlane(id, x, y, z, size, vertical);
        host_.Call("orrin_ar_planes_changed", [&] {
            return orrin_ar_planes_changed(host_.module(), &plane, 1, nullptr, 0, nullptr, 0);
        });
    }

    static orrin_plane MakePlane(uint64_t id, float x, float y, float z, float size,
                                 bool vertical) {
        orrin_plane plane{};
        plane.id = {0, id};
        // A wall faces the viewer: its up, the normal, turned towards -z.
        plane.pose = vertical ? Pose(x, y, z, -90.0f, 0.0f) : Pose(x, y, z, 0.0f, 0.0f);
        plane.size[0] = size;
        plane.size[1] = size;
        plane.alignment =
            vertical ? ORRIN_PLANE_ALIGNMENT_VERTICAL : ORRIN_PLANE_ALIGNMENT_HORIZONTAL_UP;
        plane.classification =
            vertical ? ORRIN_PLANE_CLASSIFICATION_WALL : ORRIN_PLANE_CLASSIFICATION_FLOOR;
        return plane;
    }

    // One plane added, updated or removed, or merged into another; ids from a small pool so
    // reports name planes the module knows, the floor among them.
    void Planes() {
        const uint8_t flags = input_.U8();
        const uint64_t id = 1 + input_.U8() % 6;
        const bool vertical = (flags & 4) != 0;
        const float y = vertical ? kFloorY + 1.2f : kFloorY + input_.Between(-0.2f, 2.6f);
        const float x = Across();
        const float z = Across();
        const float size = input_.Between(0.1f, 8.0f);
        orrin_plane plane = MakePlane(id, x, y, z, size, vertical);
        if ((flags & 8) != 0) {
            plane.subsumed_by = {0, 1 + input_.U8() % 6u};
        }
        const orrin_trackable_id removed = plane.id;
        orrin_module* module = host_.module();
        host_.Call("orrin_ar_planes_changed", [&] {
            switch (flags & 3) {
                case 0:
                    return orrin_ar_planes_changed(module, &plane, 1, nullptr, 0, nullptr, 0);
                case 1:
                    return orrin_ar_planes_changed(module, nullptr, 0, &plane, 1, nullptr, 0);
                default:
                    return orrin_ar_planes_changed(module, nullptr, 0, nullptr, 0, &removed, 1);
            }
        });
        host_.Frame(1.0f / 60.0f);
    }

    void Touch() {
        const int32_t finger = input_.U8() % 3, phase = input_.U8() % 5;
        const float x = input_.Between(0, FuzzHost::kScreenWidth);
        const float y = input_.Between(0, FuzzHost::kScreenHeight);
        host_.Call("orrin_touch", [&] { return orrin_touch(host_.module(), finger, phase, x, y); });
        host_.Frame(1.0f / 60.0f);
    }

    void Tracking() {
        const int32_t state = input_.U8() % 3;
        host_.Call("orrin_ar_tracking_state",
                   [&] { return orrin_ar_tracking_state(host_.module(), state); });
    }

    void CameraFrame() {
        host_.Wanted();
        const uint8_t flags = input_.U8();
        pixels_.assign(8 * 8 * 3, input_.U8());
        const orrin_image image{ORRIN_PIXEL_FORMAT_RGB24, 8, 8, {pixels_.data(), nullptr}, {24, 0}};
        const orrin_camera_frame frame{flags & 1, input_.Between(0, 1),
                                       (flags & 2) != 0 ? &image : nullptr};
        host_.Call("orrin_ar_camera_frame",
                   [&] { return orrin_ar_camera_frame(host_.module(), &frame); });
    }

    // A flat depth picture at one distance with full confidence, and feature points around the
    // aim.
    void Depth() {
        const float metres = input_.Between(0.2f, 5.0f);
        depth_.assign(8 * 8, metres);
        confidence_.assign(8 * 8, 255);
        const orrin_image depth{ORRIN_PIXEL_FORMAT_R32F,
                                8,
                                8,
                                {reinterpret_cast<const uint8_t*>(depth_.data()), nullptr},
                                {32, 0}};
        const orrin_image confidence{
            ORRIN_PIXEL_FORMAT_R8, 8, 8, {confidence_.data(), nullptr}, {8, 0}};
        host_.Call("orrin_ar_depth",
                   [&] { return orrin_ar_depth(host_.module(), &depth, &confidence); });
        points_.clear();
        for (int i = 0; i < 4; ++i) {
            // A braced list reads its values in order.
            points_.insert(points_.end(), {aimX_ + input_.Between(-0.5f, 0.5f), kFloorY,
                                           aimZ_ + input_.Between(-0.5f, 0.5f)});
        }
        host_.Call("orrin_ar_point_cloud", [&] {
            return orrin_ar_point_cloud(host_.module(), {0, 99}, points_.data(), 4);
        });
    }

    void Intrinsics() {
        const float focal = input_.Between(200.0f, 3000.0f);
        host_.Call("orrin_ar_intrinsics", [&] {
            return orrin_ar_intrinsics(host_.module(), focal, focal, FuzzHost::kScreenWidth / 2.0f,
                                       FuzzHost::kScreenHeight / 2.0f, FuzzHost::kScreenWidth,
                                       FuzzHost::kScreenHeight);
        });
    }

    FuzzHost& host_;
    ByteReader& input_;
    float aimX_ = 0.0f, aimZ_ = 0.0f;
    std::vector<uint8_t> pixels_, confidence_;
    std::vector<float> depth_, points_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ByteReader input(data, size);
    FuzzHost host(input.U8());
    if (!host.started()) {
        return 0;
    }
    Capture capture(host, input);
    capture.Open();
    while (!input.empty()) {
        capture.Step();
    }
    host.InspectEverything();
    return 0;
}
