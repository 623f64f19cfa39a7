/*
 * Turns bad image input into one readable error line, built from the caller's prefix and the
 * offending numbers, and sends it to the current engine's log if there is one.
 */
#include "platform/image/ImageChecks.h"

#include <string>

#include "platform/image/PixelConversion.h"
#include "platform/runtime/Player.h"

namespace orrin::platform {

void LogImageError(std::string_view line) {
    if (Player* player = Player::TryCurrent()) {
        player->LogError(line);
    }
}

const char* PixelFormatName(PixelFormat format) {
    switch (format) {
        case PixelFormat::RGB24:
            return "RGB24";
        case PixelFormat::RGBA32:
            return "RGBA32";
        case PixelFormat::NV21:
            return "NV21";
        case PixelFormat::NV12:
            return "NV12";
        case PixelFormat::R8:
            return "R8";
        case PixelFormat::R16:
            return "R16";
        case PixelFormat::R32F:
            return "R32F";
    }
    // Reached only by a value cast from an integer outside the enum.
    return "unknown";
}

bool CheckSinglePlaneImage(const ImageView& image, std::string_view who) {
    std::string line(who);
    // The order matters: the size limits come first, so the row length computed below cannot
    // overflow, at most 16384 * 4 = 65536 bytes. An RGB24 image 100 pixels wide needs a stride of
    // at least 300, so a negative stride fails too.
    if (image.width <= 0 || image.height <= 0 || image.width > kMaxImageDimension ||
        image.height > kMaxImageDimension) {
        line += ": image size " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                " is out of range";
    } else if (image.planes[0] == nullptr) {
        line += ": the image has no pixels";
    } else if (image.strides[0] < image.width * BytesPerPixel(image.format)) {
        line += ": stride " + std::to_string(image.strides[0]) + " is shorter than a row of " +
                std::to_string(image.width * BytesPerPixel(image.format)) + " bytes";
    } else {
        return true;
    }
    LogImageError(line);
    return false;
}

}  // namespace orrin::platform
