#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/Player.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace Veranto::Tools {

// The registered instance of one singleton type, one per module.
template <class T>
struct SingletonSlot {
    orrin::platform::Ref<orrin::platform::Component> instance;
};

// The class name of T without its namespaces, for error lines.
template <class T>
std::string_view SingletonTypeName() {
    std::string_view name = __PRETTY_FUNCTION__;  // "... [with T = orrin::ConfigManager; ...]"
    const size_t start = name.find("T = ");
    if (start == std::string_view::npos) {
        return "a singleton";
    }
    name.remove_prefix(start + 4);
    name = name.substr(0, name.find_first_of(";]"));
    const size_t lastColon = name.rfind("::");
    return lastColon == std::string_view::npos ? name : name.substr(lastColon + 2);
}

// Base of the controllers and services that exist once per scene; the scene layouts make them.
// A lookup only finds: the registered instance, or else the first active one in the loaded
// scenes. A type registers itself when created through this Awake; a type that replaces Awake
// without calling it is found by the first lookup instead.
//
// Each controller joins the component lookups through this base (ORRIN_COMPONENT_TYPE(T) here
// speaks for T), so Instance and Find can ask for it without a line in every controller.
template <class T>
class Singleton : public orrin::platform::Component {
    ORRIN_COMPONENT_TYPE(T)

public:
    // The instance, for callers that need one; the one it finds is registered, so the next
    // lookup does not search. When there is none: one error line naming the type, and nullptr.
    static T* Instance() {
        using namespace orrin::platform;
        Player& player = Player::Current();
        T* found = Find();
        if (found == nullptr) {
            player.LogError("No " + std::string(SingletonTypeName<T>()) + " in the loaded scenes");
            return nullptr;
        }
        Slot(player) = Ref<Component>(static_cast<Component*>(found));
        return found;
    }

    // The same without a word and without registering: for callers to which the absence is an
    // answer.
    static T* Find() {
        using namespace orrin::platform;
        Player& player = Player::Current();
        if (Component* live = Slot(player).get()) {
            return static_cast<T*>(live);
        }
        return player.FindObjectOfType<T>();
    }

    // True when an instance is registered and still exists. Never searches.
    static bool IsInit() {
        using namespace orrin::platform;
        Player* player = Player::TryCurrent();
        return player != nullptr && static_cast<bool>(Slot(*player));
    }

protected:
    void Awake() override { Register(); }
    // The component made last wins.
    void Register() { Slot(player()) = orrin::platform::Ref<orrin::platform::Component>(this); }

private:
    static orrin::platform::Ref<orrin::platform::Component>& Slot(orrin::platform::Player& player) {
        return player.Statics<SingletonSlot<T>>().instance;
    }
};

}  // namespace Veranto::Tools
