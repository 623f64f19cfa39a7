#pragma once

#include <memory>

#include "bridge/INativeInterface.h"

namespace orrin::platform {
class Player;
}

namespace orrin {

// The host interface of one player, the one way module code reaches the host. The scene
// catalogue sets it when it registers the scenes; components take it when they wake.
class HostInterfaceService {
public:
    static void Set(platform::Player& player, std::shared_ptr<INativeInterface> nativeInterface);
    // The interface set for the player. A lookup never makes one: with none set, it writes one
    // error line naming the caller and returns an interface that does nothing, shared by every
    // player and never over the player's bridge. (The caller comes from the compiler's builtins
    // rather than std::source_location, which clang 14 does not provide.)
    static std::shared_ptr<INativeInterface> Get(platform::Player& player,
                                                 const char* callerFile = __builtin_FILE(),
                                                 const char* callerFunction = __builtin_FUNCTION());

    std::shared_ptr<INativeInterface> nativeInterface;
};

}  // namespace orrin
