#include "bridge/VibrationHelper.h"

#include <limits>

#include "platform/runtime/Player.h"

namespace orrin {

void VibrationHelper::Vibrate() {
    Vibrate(100);
}

void VibrationHelper::Vibrate(int64_t milliseconds) {
    if (milliseconds > 0) {
        platform::Player::Current().host().Vibrate(milliseconds);
    }
}

void VibrationHelper::Vibrate(std::span<const int64_t> pattern, int /*repeat*/) {
    // Capped rather than wrapped: a pattern of huge segments is still one long pulse.
    constexpr int64_t kLongest = std::numeric_limits<int64_t>::max();
    int64_t on = 0;
    for (size_t i = 1; i < pattern.size(); i += 2) {
        const int64_t segment = pattern[i] > 0 ? pattern[i] : 0;
        on = segment > kLongest - on ? kLongest : on + segment;
    }
    Vibrate(on);
}

void VibrationHelper::Cancel() {
    // A pulse cannot be taken back through the host's callback; nothing is running longer
    // than the pulse itself.
}

bool VibrationHelper::HasVibrator() {
    return platform::Player::Current().host().HasVibrator();
}

}  // namespace orrin
