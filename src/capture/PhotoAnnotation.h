#pragma once

#include <string>

#include "capture/SpacePosition.h"

namespace orrin {

// A photo taken during the capture: where the camera was and where the picture file is.
struct PhotoAnnotation : SpacePosition {
    std::string Path;  // as the photo capturer wrote it; data, never opened from here
};

}  // namespace orrin
