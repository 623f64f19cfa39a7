#include "platform/physics/Collider.h"

#include <string>

#include "platform/physics/ColliderRegistry.h"
#include "platform/runtime/Player.h"

namespace orrin::platform {

Collider::~Collider() {
    if (registry_ != nullptr) {
        // Only reachable if the disable hook was bypassed; a dangling entry would be far worse.
        registry_->Remove(*this);
    }
}

void Collider::OnEnable() {
    player().Statics<ColliderRegistry>().Add(*this);
}

void Collider::OnDisable() {
    if (registry_ != nullptr) {
        registry_->Remove(*this);
    }
}

void Collider::ShapeChanged() {
    if (registry_ != nullptr) {
        registry_->MarkShapeChanged(*this);
    }
}

void Collider::RefuseSetting(const char* why) const {
    player().LogError(std::string("Collider on \"") + name() + "\": " + why);
}

}  // namespace orrin::platform
