#include "bridge/HostInterfaceService.h"

#include <string>
#include <string_view>
#include <utility>

#include "bridge/SilentNativeInterface.h"
#include "platform/runtime/Player.h"

namespace orrin {

namespace {
const std::shared_ptr<INativeInterface>& Silent() {
    static const std::shared_ptr<INativeInterface> silent =
        std::make_shared<SilentNativeInterface>();
    return silent;
}
}  // namespace

void HostInterfaceService::Set(platform::Player& player,
                               std::shared_ptr<INativeInterface> nativeInterface) {
    player.Statics<HostInterfaceService>().nativeInterface = std::move(nativeInterface);
}

std::shared_ptr<INativeInterface> HostInterfaceService::Get(platform::Player& player,
                                                            const char* callerFile,
                                                            const char* callerFunction) {
    const HostInterfaceService& service = player.Statics<HostInterfaceService>();
    if (service.nativeInterface) {
        return service.nativeInterface;
    }
    const std::string_view file(callerFile);
    player.LogError("HostInterfaceService: no host interface is set; " +
                    std::string(file.substr(file.find_last_of('/') + 1)) + " (" + callerFunction +
                    ") reaches a host that does nothing");
    return Silent();
}

}  // namespace orrin
