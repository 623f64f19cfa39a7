#pragma once

#include <cstdint>
#include <span>

namespace orrin {

// The device's haptic feedback, through the host's vibrate callback.
class VibrationHelper {
public:
    // The standard feedback: a 100 ms pulse on added corners, chosen symbols and mode switches.
    static void Vibrate();
    static void Vibrate(int64_t milliseconds);
    // The host's callback takes single pulses: the pattern's "on" segments (odd indices) are
    // summed into one pulse, and repeating is not supported.
    static void Vibrate(std::span<const int64_t> pattern, int repeat);
    static void Cancel();
    // True when the host gave a vibrate callback.
    static bool HasVibrator();
};

}  // namespace orrin
