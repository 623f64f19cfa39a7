#pragma once

#include <optional>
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
    // An HTML colour text: "#rgb", "#rrggbb", "#rrggbbaa" (hex digits in either case) or one of
    // the colour names (red, navy, grey, ...). White, with one error line, when it cannot be
    // read. Alpha is always `opacity`, clamped to [0, 1].
    static platform::Color ParseColor(std::string_view hex, float opacity);
};

// What UiUtils keeps, one per module.
struct UiUtilsStatics {
    std::optional<bool> isLidarCompatible;
};

}  // namespace orrin
