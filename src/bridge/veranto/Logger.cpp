/*
 * Writes information lines when the development flag allows, keeping that decision in the player's
 * statics; both methods need a current player.
 */
#include "bridge/veranto/Logger.h"

#include <optional>

#include "platform/runtime/Player.h"

namespace Veranto {

namespace {
struct DevelopmentLogStatics {
    std::optional<bool> canLog;
};
}  // namespace

bool Logger::canLog() {
    auto& player = orrin::platform::Player::Current();
    auto& statics = player.Statics<DevelopmentLogStatics>();
    // The optional tells undecided from decided, so a false answer is kept as well.
    if (!statics.canLog) {
        statics.canLog = player.settings().developmentBuild;
    }
    return *statics.canLog;
}

void Logger::Log(std::string_view message) {
    if (canLog()) {
        orrin::platform::Player::Current().LogInfo(message);
    }
}

}  // namespace Veranto
