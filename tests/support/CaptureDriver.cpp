#include "support/CaptureDriver.h"

#include <gtest/gtest.h>

#include "capture/ArManager.h"
#include "platform/runtime/Player.h"
#include "support/ModuleSnapshot.h"

namespace orrin::testing {

using platform::Quat;
using platform::Vec3;

void CaptureDriver::OpenArCapture() {
    host_.Send("BootstrapScene", "OnNativeMessageReceived", R"({"Type":100})");
    host_.Frames(1);
}

orrin_plane CaptureDriver::Plane(uint64_t id, Vec3 center, float width, float length,
                                 orrin_plane_alignment alignment) {
    orrin_plane plane{};
    plane.id = {0, id};
    // The identity rotation leaves the plane's up along +y, which is right for a floor; only a
    // vertical plane needs the turn below.
    plane.pose = orrin_pose{{center.x, center.y, center.z}, {0.0f, 0.0f, 0.0f, 1.0f}};
    if (alignment == ORRIN_PLANE_ALIGNMENT_VERTICAL) {
        // A wall facing the viewer: its up (the normal) turned towards -z.
        const Quat facing = Quat::Euler(-90.0f, 0.0f, 0.0f);
        plane.pose.rotation[0] = facing.x;
        plane.pose.rotation[1] = facing.y;
        plane.pose.rotation[2] = facing.z;
        plane.pose.rotation[3] = facing.w;
    }
    plane.size[0] = width;
    plane.size[1] = length;
    plane.alignment = alignment;
    plane.classification = alignment == ORRIN_PLANE_ALIGNMENT_VERTICAL
                               ? ORRIN_PLANE_CLASSIFICATION_WALL
                               : ORRIN_PLANE_CLASSIFICATION_FLOOR;
    return plane;
}

int32_t CaptureDriver::AddPlanes(const std::vector<orrin_plane>& planes) {
    return orrin_ar_planes_changed(host_.module(), planes.data(),
                                   static_cast<int32_t>(planes.size()), nullptr, 0, nullptr, 0);
}

int32_t CaptureDriver::UpdatePlanes(const std::vector<orrin_plane>& planes) {
    return orrin_ar_planes_changed(host_.module(), nullptr, 0, planes.data(),
                                   static_cast<int32_t>(planes.size()), nullptr, 0);
}

void CaptureDriver::AddFloor(float y, uint64_t id) {
    EXPECT_EQ(AddPlanes({Plane(id, {0.0f, y, 0.0f}, 4.0f, 4.0f)}), ORRIN_OK);
    host_.Frames(1);
    if (closesIntroductions_) {
        // A first capture opens with the corner step's introduction; a user closes it.
        orrin_press(host_.module(), "CornerFirstUseCloseButton");
        host_.Frames(1);
    }
}

void CaptureDriver::SetCamera(Vec3 position, Quat rotation) {
    const orrin_pose pose{{position.x, position.y, position.z},
                          {rotation.x, rotation.y, rotation.z, rotation.w}};
    EXPECT_EQ(orrin_ar_camera(host_.module(), &pose), ORRIN_OK);
}

void CaptureDriver::AimAt(Vec3 target, float height, float back) {
    // The camera stands `back` metres before the target on z. Target (2, 0, 3) with height 1.5 and
    // back 2 gives camera (2, 1.5, 1) and direction (0, -1.5, 2). The camera must not coincide
    // with the target, which would leave no direction.
    const Vec3 camera(target.x, height, target.z - back);
    SetCamera(camera, Quat::LookRotation(target - camera));
}

void CaptureDriver::AimAtFloor(float x, float z) {
    // Straight down from the tracking origin's height: the aimed point comes out exact, so the
    // room result can be compared as text.
    SetCamera({x, 0.0f, z}, Quat::Euler(90.0f, 0.0f, 0.0f));
    host_.Frames(1);
}

bool CaptureDriver::AddCornerAt(float x, float z, bool isDoor) {
    AimAtFloor(x, z);
    const bool added =
        Inside([&] { return ArManager::Instance()->OnAddCornerClick(isDoor, false); });
    host_.Frames(1);
    return added;
}

void CaptureDriver::AddCornerExactly(float x, float z, bool isDoor) {
    Inside([&] {
        ArManager::Instance()->AddCorner({{x, kFloorY, z}, Quat::identity()}, isDoor, false);
    });
    host_.Frames(1);
}

std::string CaptureDriver::CaptureText() {
    return ModuleSnapshot::Text(host_.module(), "capture");
}

CaptureView CaptureDriver::Capture() {
    std::optional<CaptureView> capture = ModuleSnapshot::Capture(host_.module());
    if (!capture) {
        // The function returns a value, so it cannot use a fatal assertion. It records the failure
        // and returns an empty view, with which the test goes on.
        ADD_FAILURE() << "the \"capture\" snapshot is null: the AR capture scene is not open";
        return {};
    }
    return *std::move(capture);
}

UiView CaptureDriver::Ui() {
    return ModuleSnapshot::Ui(host_.module());
}

}  // namespace orrin::testing
