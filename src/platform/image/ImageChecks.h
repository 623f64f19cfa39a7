#pragma once

#include <string_view>

#include "platform/image/ImageView.h"

namespace orrin::platform {

// Writes one line to the error log of the engine the calling thread runs for. Image work can run
// where no engine is current (a worker, a bare tool); there the line is dropped and the caller's
// return value still tells of the failure.
void LogImageError(std::string_view line);

const char* PixelFormatName(PixelFormat format);

// True when `image` is a one-plane image whose size is within 1..kMaxImageDimension, whose
// plane is present and whose stride holds a row; otherwise logs one line, prefixed by `who`,
// and returns false. The format itself is the caller's to check.
bool CheckSinglePlaneImage(const ImageView& image, std::string_view who);

}  // namespace orrin::platform
