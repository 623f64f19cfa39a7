#pragma once

#include <memory>

#include "bridge/INativeInterface.h"

namespace orrin::platform {
class Player;
}

namespace orrin {

// The host interface of one player, the one way module code reaches the host. The scene
// catalogue sets it when it registers the scenes; components take it when they wake. Until
// something is set, it is the host interface over the player's own bridge, so a player that builds
// components without the catalogue still reaches its host.
class HostInterfaceService {
public:
    static void Set(platform::Player& player, std::shared_ptr<INativeInterface> nativeInterface);
    static std::shared_ptr<INativeInterface> Get(platform::Player& player);

    std::shared_ptr<INativeInterface> nativeInterface;
};

}  // namespace orrin
