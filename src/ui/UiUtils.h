#pragma once

#include <string_view>

#include "platform/math/Color.h"

namespace orrin {

// Device and colour queries of the interface.
class UiUtils {
public:
    // The device model names an iPad.
    static bool IsIpad();
    // The device delivers environment depth images. Asked once per module: the first answer
    // stays for the rest of the run, also when no occlusion manager existed yet.
    static bool HasLidar();
    // An HTML colour text ("#rrggbb", ...); white when it cannot be read. Alpha is `opacity`.
    static platform::Color ParseColor(std::string_view hex, float opacity);
};

}  // namespace orrin
