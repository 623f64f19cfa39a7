#pragma once

#include <optional>
#include <string>

#include "ar/ArTypes.h"
#include "platform/input/Screen.h"
#include "platform/json/JsonWriter.h"
#include "platform/math/Pose.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace orrin {

// The camera intrinsics and world pose that travel with each image the host's recogniser gets:
// enough to turn a pixel of the image back into a ray in the scene. Written as JSON with the
// members below as keys, in this order.
struct CameraInformation {
    platform::Vec2 CameraFocalLength = platform::Vec2::zero();     // pixels
    platform::Vec2 CameraPrincipalPoint = platform::Vec2::zero();  // pixels, from the top-left
    platform::Vec3 CameraPosition = platform::Vec3::zero();
    platform::Quat CameraRotation = platform::Quat::identity();

    // Without intrinsics the focal length and principal point stay zero. A windoors image is
    // read by the recogniser as if the device were held in landscape, so in portrait the
    // rotation is turned a quarter about the view axis (+90° upright, −90° upside down); the
    // landscape orientations need nothing.
    static CameraInformation Build(const std::optional<ar::CameraIntrinsics>& intrinsics,
                                   const platform::Pose& cameraPose,
                                   bool shouldTransformForWindoors,
                                   platform::ScreenOrientation orientation);

    void Write(platform::JsonWriter& writer) const;
    std::string ToJson() const;
};

}  // namespace orrin
