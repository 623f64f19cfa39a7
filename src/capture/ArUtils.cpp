#include "capture/ArUtils.h"

#include "ar/ArPlane.h"
#include "bridge/ArCaptureConfig.h"

namespace orrin {

float ArUtils::GetOrientationSign(const platform::Pose& aimPosition,
                                  const platform::Pose& lastCornerPosition,
                                  const platform::Pose& cameraPosition) {
    const platform::Vec3 toAim = aimPosition.position - lastCornerPosition.position;
    const platform::Vec3 toCamera = cameraPosition.position - lastCornerPosition.position;
    return platform::Vec3::Cross(toAim, toCamera).normalized().y;
}

// Placeholders until the geometry is built.
platform::Vec3 ArUtils::SnapCorner(platform::Vec3, platform::Vec3, platform::Vec3 currentCorner,
                                   float) {
    return currentCorner;
}

bool ArUtils::CheckIfPlaneIsValid(const ar::ArPlane&, float, const ArCaptureConfig&) {
    return false;
}

}  // namespace orrin
