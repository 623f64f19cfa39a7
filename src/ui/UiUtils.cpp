#include "ui/UiUtils.h"

#include "platform/runtime/Player.h"

namespace orrin {

// Placeholder until the utilities are built.
bool UiUtils::IsIpad() {
    return platform::Player::Current().settings().deviceModel.find("iPad") != std::string::npos;
}
bool UiUtils::HasLidar() {
    return false;
}
platform::Color UiUtils::ParseColor(std::string_view, float opacity) {
    return {1.0f, 1.0f, 1.0f, opacity};
}

}  // namespace orrin
