/*
 * Routes named events to listeners through the one manager found in the scene. That manager is
 * kept in the player's statics and gets its dictionary in the same step, so the static calls use
 * the dictionary without checking it. Starting or triggering may set off the scene search;
 * stopping does not. A name is added on first listening and stays in the dictionary after its last
 * listener leaves.
 */
#include "bridge/EventManager.h"

#include "platform/runtime/Player.h"

namespace orrin {

EventManager* EventManager::instance() {
    platform::Player& player = platform::Player::Current();
    auto& statics = player.Statics<EventManagerStatics>();
    // A failed search is not remembered, so each later call searches and logs again until a
    // manager exists.
    if (!statics.eventManager) {
        EventManager* found = player.FindObjectOfType<EventManager>();
        if (found == nullptr) {
            player.LogError(
                "There needs to be one active EventManager script on a GameObject in your "
                "scene.");
            return nullptr;
        }
        statics.eventManager = found;
        found->Init();
    }
    return statics.eventManager.get();
}

void EventManager::Init() {
    if (!eventDictionary) {
        eventDictionary = std::make_unique<std::map<std::string, Event, std::less<>>>();
    }
}

void EventManager::StartListening(std::string_view eventName, const void* key, Listener listener) {
    EventManager* manager = instance();
    if (manager == nullptr) {
        return;
    }
    auto found = manager->eventDictionary->find(eventName);
    if (found == manager->eventDictionary->end()) {
        found = manager->eventDictionary->emplace(std::string(eventName), Event{}).first;
    }
    // Keys are not checked for duplicates: a component that starts twice under one key is called
    // twice per trigger, and one StopListening removes both entries.
    found->second.listeners.emplace_back(key, std::move(listener));
}

void EventManager::StopListening(std::string_view eventName, const void* key) {
    // Never searches: while nobody has found the manager there is nothing to remove.
    auto& statics = platform::Player::Current().Statics<EventManagerStatics>();
    EventManager* manager = statics.eventManager.get();
    if (manager == nullptr) {
        return;
    }
    auto found = manager->eventDictionary->find(eventName);
    if (found == manager->eventDictionary->end()) {
        return;
    }
    auto& listeners = found->second.listeners;
    std::erase_if(listeners, [key](const auto& entry) { return entry.first == key; });
}

void EventManager::TriggerEvent(std::string_view eventName) {
    EventManager* manager = instance();
    if (manager == nullptr) {
        return;
    }
    auto found = manager->eventDictionary->find(eventName);
    if (found == manager->eventDictionary->end()) {
        return;
    }
    // A copy: listeners may start or stop listening while they are called.
    std::vector<std::pair<const void*, Listener>> listeners = found->second.listeners;
    // The copy fixes who is called this round: a listener removed by an earlier one still runs,
    // and one added now waits for the next trigger.
    for (auto& entry : listeners) {
        entry.second();
    }
}

size_t EventManager::ListenerCount(std::string_view eventName) const {
    if (!eventDictionary) {
        return 0;
    }
    auto found = eventDictionary->find(eventName);
    return found == eventDictionary->end() ? 0 : found->second.listeners.size();
}

}  // namespace orrin
