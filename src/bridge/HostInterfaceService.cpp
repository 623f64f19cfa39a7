/*
 * Keeps one shared host interface in each player's statics: Get creates the default on first need
 * and stores it, so later calls return the same object until Set replaces it.
 */
#include "bridge/HostInterfaceService.h"

#include <utility>

#include "bridge/NativeInterface.h"
#include "platform/runtime/Player.h"

namespace orrin {

void HostInterfaceService::Set(platform::Player& player,
                               std::shared_ptr<INativeInterface> nativeInterface) {
    player.Statics<HostInterfaceService>().nativeInterface = std::move(nativeInterface);
}

std::shared_ptr<INativeInterface> HostInterfaceService::Get(platform::Player& player) {
    HostInterfaceService& service = player.Statics<HostInterfaceService>();
    if (!service.nativeInterface) {
        service.nativeInterface = std::make_shared<NativeInterface>();
    }
    return service.nativeInterface;
}

}  // namespace orrin
