#pragma once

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

// Base of the controllers that exist once per scene. Instance never answers empty: it takes
// the registered instance, or else the first active one in the loaded scenes, or else makes a
// bare one. A type registers itself when created through this Awake; a type that replaces
// Awake without calling it is found by the first lookup instead.
//
// Each controller joins the component lookups through this base (ORRIN_COMPONENT_TYPE(T) here
// speaks for T), so Instance and Find can ask for it without a line in every controller.
template <class T>
class Singleton : public orrin::platform::Component {
    ORRIN_COMPONENT_TYPE(T)

public:
    static T& Instance() {
        using namespace orrin::platform;
        Player& player = Player::Current();
        Ref<Component>& slot = Slot(player);
        if (Component* live = slot.get()) {
            return static_cast<T&>(*live);
        }
        T* found = player.FindObjectOfType<T>();
        if (found == nullptr) {
            found = &SceneObject::Create("New Object").AddComponent<T>();
        }
        Slot(player) = Ref<Component>(static_cast<Component*>(found));
        return *found;
    }

    // The registered instance, or else the first active one in the loaded scenes; nullptr when
    // there is none. Never creates one and registers nothing: for callers that only want to
    // know whether the controller is present.
    static T* Find() {
        using namespace orrin::platform;
        Player& player = Player::Current();
        if (Component* live = Slot(player).get()) {
            return static_cast<T*>(live);
        }
        return player.FindObjectOfType<T>();
    }

    // True when an instance is registered and still exists. Never searches, never creates.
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
