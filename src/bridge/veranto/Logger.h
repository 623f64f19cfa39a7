#pragma once

#include <string_view>

namespace Veranto {

// The development log: plain information lines to the engine's log, in development builds only.
class Logger {
public:
    static void Log(std::string_view message);
    // Decided once per module, on first use, from the development-build flag.
    static bool canLog();
};

}  // namespace Veranto
