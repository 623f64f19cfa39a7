/*
 * Ties a component to the object that owns it and, through that object, to the player. Nearly
 * everything here goes through owner_, so it must be set before these methods are called.
 * Coroutines go to the player's scheduler with this component as their owner, while named
 * operations stay in a small table searched in order.
 */
#include "platform/scene/Component.h"

#include "platform/runtime/Player.h"
#include "platform/runtime/Task.h"
#include "platform/scene/SceneObject.h"

namespace orrin::platform {

Transform& Component::transform() const {
    return owner_->transform();
}

Player& Component::player() const {
    return owner_->player();
}

const std::string& Component::name() const {
    return owner_->name();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value || IsDestroyed()) {
        return;
    }
    // Set before activation or deactivation runs, so a nested call with the same value returns at
    // the check above.
    enabled_ = value;
    owner_->MarkHierarchyChanged();
    if (value) {
        SceneObject::ActivateComponent(*this);
    } else {
        SceneObject::DeactivateComponent(*this);
    }
}

bool Component::isActiveAndEnabled() const {
    return !IsDestroyed() && enabled_ && owner_->activeInHierarchy();
}

void Component::StartCoroutine(Task task) {
    player().scheduler().Start(*this, std::move(task));
}

void Component::StopAllCoroutines() {
    // A coroutine may stop itself this way: its job is only marked finished, and its frame is
    // destroyed after it suspends.
    player().scheduler().StopAll(*this);
}

// An override that calls this base version takes itself off the frame list too.
void Component::Update() {
    // Not overridden: this component has no per-frame work, so it leaves the frame list.
    wantsUpdate_ = false;
    player().StopUpdates(*this);
}

void Component::LateUpdate() {
    wantsLateUpdate_ = false;
    player().StopLateUpdates(*this);
}

void Component::ExposeOperation(std::string name, Operation handler) {
    // Replacing in place keeps names unique, so the first match in a lookup is the only one.
    for (auto& [existing, existingHandler] : operations_) {
        if (existing == name) {
            existingHandler = std::move(handler);
            return;
        }
    }
    operations_.emplace_back(std::move(name), std::move(handler));
}

bool Component::HasOperation(std::string_view operation) const {
    for (const auto& entry : operations_) {
        if (entry.first == operation) {
            return true;
        }
    }
    return false;
}

std::optional<OperationResult> Component::InvokeOperation(std::string_view operation,
                                                          std::string_view text) {
    for (const auto& entry : operations_) {
        if (entry.first == operation) {
            // A copy: the handler may replace the operation table while it runs.
            Operation handler = entry.second;
            return handler(text);
        }
    }
    return std::nullopt;
}

}  // namespace orrin::platform
