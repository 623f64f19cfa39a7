#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace orrin {

// A small bus of named events without arguments, for components that react to each other
// without references. A listener is known by its key (usually the listening component), so it
// can be removed again.
class EventManager : public platform::Component {
    ORRIN_COMPONENT_TYPE(EventManager)

public:
    using Listener = std::function<void()>;

    struct Event {
        std::vector<std::pair<const void*, Listener>> listeners;
    };

    // The scene's event manager, found on first use; nullptr, with one error line, when the
    // loaded scenes hold none.
    static EventManager* instance();

    void Init();

    static void StartListening(std::string_view eventName, const void* key, Listener listener);
    static void StopListening(std::string_view eventName, const void* key);
    static void TriggerEvent(std::string_view eventName);

    size_t ListenerCount(std::string_view eventName) const;

private:
    std::unique_ptr<std::map<std::string, Event, std::less<>>> eventDictionary;
};

// The module-wide reference behind EventManager::instance.
struct EventManagerStatics {
    platform::Ref<EventManager> eventManager;
};

}  // namespace orrin
