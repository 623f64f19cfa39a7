#include "capture/WiringCheck.h"

#include "platform/runtime/Player.h"

namespace orrin {

WiringCheck::WiringCheck(std::string_view owner) : line_(owner) {
    line_ += ": the scene left unset:";
}

void WiringCheck::AddMissing(std::string_view name) {
    line_ += missing_ ? ", " : " ";
    line_ += name;
    missing_ = true;
}

bool WiringCheck::Report(platform::Player& player) const {
    if (missing_) {
        player.LogError(line_);
    }
    return !missing_;
}

}  // namespace orrin
