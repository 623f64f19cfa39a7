#pragma once

#include <string>

#include "support/CaptureDriver.h"

namespace orrin::testing {

// The host recogniser's side of the circle mode, for scene tests: the camera its corners are
// cast through, and the type-5 reports it sends.
class CornerReports {
public:
    // Makes the AR controller's corner-detection camera a copy of the AR camera as it is now,
    // as the capturer does after each frame it hands to the recogniser (the camera object is
    // made when the scene has none).
    static void TakeCameraCopy(CaptureDriver& capture);
    // A report of one corner at screen fraction (x, y) with that confidence.
    static std::string OneCorner(float x, float y, float confidence = 0.9f,
                                 const char* classification = "corner");
    // Sends a report to "ArNativeMessageReceiver" as the host does.
    static int32_t Send(TestHost& host, const std::string& report);
    // A configuration file with circle mode and the recogniser on, the module's own popups.
    static std::string WriteCircleConfig(const TempDir& dir);
};

}  // namespace orrin::testing
