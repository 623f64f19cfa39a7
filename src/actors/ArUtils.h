#pragma once

#include "platform/math/Pose.h"
#include "platform/math/Vec3.h"

namespace orrin::ar {
class ArPlane;
}

namespace orrin {

struct ArCaptureConfig;

// Free geometric tests of corner capture.
class ArUtils {
public:
    // Smallest width plus length of a floor plane, metres.
    static constexpr double MIN_PLANE_SIZE = 1.0;
    // Largest correction SnapCorner makes, degrees.
    static constexpr double MAX_ANGLE_NORMALIZATION_SNAPPING = 7.0;

    // Which side of the line from the last corner to the aim the camera stands on: the y of
    // unit((aim − last) × (camera − last)), 0 when the three are in line.
    static float GetOrientationSign(const platform::Pose& aimPosition,
                                    const platform::Pose& lastCornerPosition,
                                    const platform::Pose& cameraPosition);
    // currentCorner turned about prevCorner so that the new wall makes a multiple of
    // roundingAngle degrees with the previous one; unchanged when that takes more than 7°.
    // A non-positive angle or a previous wall without a horizontal direction is refused with
    // an error line, and the corner comes back unchanged.
    static platform::Vec3 SnapCorner(platform::Vec3 prevPrevCorner, platform::Vec3 prevCorner,
                                     platform::Vec3 currentCorner, float roundingAngle);
    // Level within 1° both ways, strictly between the configured distances, and at least
    // MIN_PLANE_SIZE in width plus length.
    static bool CheckIfPlaneIsValid(const ar::ArPlane& plane, float distanceFromCamera,
                                    const ArCaptureConfig& CaptureConfig);
};

}  // namespace orrin
