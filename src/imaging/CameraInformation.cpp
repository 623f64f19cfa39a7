#include "imaging/CameraInformation.h"

#include "capture/RoomResultJson.h"

namespace orrin {

CameraInformation CameraInformation::Build(const std::optional<ar::CameraIntrinsics>& intrinsics,
                                           const platform::Pose& cameraPose,
                                           bool shouldTransformForWindoors,
                                           platform::ScreenOrientation orientation) {
    CameraInformation info;
    if (intrinsics.has_value()) {
        info.CameraFocalLength = {intrinsics->fx, intrinsics->fy};
        info.CameraPrincipalPoint = {intrinsics->cx, intrinsics->cy};
    }
    info.CameraPosition = cameraPose.position;
    info.CameraRotation = cameraPose.rotation;
    if (shouldTransformForWindoors) {
        if (orientation == platform::ScreenOrientation::Portrait) {
            info.CameraRotation = info.CameraRotation * platform::Quat::Euler(0.0f, 0.0f, 90.0f);
        } else if (orientation == platform::ScreenOrientation::PortraitUpsideDown) {
            info.CameraRotation = info.CameraRotation * platform::Quat::Euler(0.0f, 0.0f, -90.0f);
        }
    }
    return info;
}

void CameraInformation::Write(platform::JsonWriter& writer) const {
    writer.BeginObject();
    writer.Key("CameraFocalLength");
    orrin::Write(writer, CameraFocalLength);
    writer.Key("CameraPrincipalPoint");
    orrin::Write(writer, CameraPrincipalPoint);
    writer.Key("CameraPosition");
    orrin::Write(writer, CameraPosition);
    writer.Key("CameraRotation");
    orrin::Write(writer, CameraRotation);
    writer.EndObject();
}

std::string CameraInformation::ToJson() const {
    platform::JsonWriter writer;
    Write(writer);
    return writer.Take();
}

}  // namespace orrin
