#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <array>
#include <span>

#include "platform/runtime/Player.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"

namespace orrin::platform {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

SceneObject& SceneObject::Create(std::string name, Transform* parent) {
    Player& player = Player::Current();
    // A given parent decides the scene, so the child is owned where its parent is, even if another
    // scene is active.
    Scene* scene = parent ? &parent->gameObject().scene() : player.activeScene();
    if (scene == nullptr) {
        // Only reachable before the first scene loads; a scratch scene keeps the call safe.
        player.RegisterScene(-1, "Scratch", [](Scene&) {});
        player.LoadScene(-1);
        scene = player.activeScene();
    }
    return scene->CreateObject(std::move(name), parent);
}

Player& SceneObject::player() const {
    return scene_.player();
}

bool SceneObject::SetLayer(std::string_view layerName) {
    int index = Layers::NameToLayer(layerName);
    if (index < 0) {
        return false;
    }
    layer_ = index;
    return true;
}

namespace {

// The children as they are when a walk over them starts: hooks may add, remove or reparent
// children meanwhile. A few are kept on the stack, so that switching a small subtree on and off
// every frame does not allocate.
class ChildrenSnapshot {
public:
    explicit ChildrenSnapshot(const std::vector<Transform*>& live) : size_(live.size()) {
        if (size_ <= kInline) {
            std::copy(live.begin(), live.end(), inline_.begin());
        } else {
            heap_.assign(live.begin(), live.end());
        }
    }

    std::span<Transform* const> items() const {
        return size_ <= kInline ? std::span<Transform* const>(inline_.data(), size_)
                                : std::span<Transform* const>(heap_);
    }

private:
    static constexpr size_t kInline = 16;
    size_t size_;
    std::array<Transform*, kInline> inline_{};
    std::vector<Transform*> heap_;
};

}  // namespace

void SceneObject::SetActive(bool value) {
    if (activeSelf_ == value || IsDestroyed()) {
        return;
    }
    activeSelf_ = value;
    // Under an inactive parent no hooks run yet; the flag is kept and counts when the parent
    // wakes.
    RefreshActiveInHierarchy();
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    // The owner must be set before activation, which reads it to find the object and player.
    component->owner_ = this;
    components_.push_back(std::move(component));
    MarkHierarchyChanged();
    if (activeInHierarchy_) {
        ActivateComponent(*components_.back());
    }
}

void SceneObject::OnParentChanged() {
    RefreshActiveInHierarchy();
}

void SceneObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_.parent();
    bool active = activeSelf_ && (parent == nullptr || parent->gameObject().activeInHierarchy_);
    // An unchanged result ends the walk here. A child whose own flag is off stays inactive when
    // its parent wakes, so nothing below it is visited.
    if (active == activeInHierarchy_) {
        return;
    }
    // Stored before the hooks run, because children work out their own state from this value.
    activeInHierarchy_ = active;
    MarkHierarchyChanged();
    if (active) {
        RunActivation();
    } else {
        RunDeactivation();
    }
}

// Parents wake before their children.
void SceneObject::RunActivation() {
    // Index loops: hooks may add components or children while we walk.
    for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
        ActivateComponent(*components_[i]);
    }
    const ChildrenSnapshot children(transform_.children());
    for (Transform* child : children.items()) {
        if (activeInHierarchy_) {
            child->gameObject().RefreshActiveInHierarchy();
        }
    }
}

// Children go to sleep before their parents, and components in reverse order.
void SceneObject::RunDeactivation() {
    const ChildrenSnapshot snapshot(transform_.children());
    const std::span<Transform* const> children = snapshot.items();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        (*it)->gameObject().RefreshActiveInHierarchy();
    }
    for (size_t i = components_.size(); i-- > 0;) {
        DeactivateComponent(*components_[i]);
    }
}

void SceneObject::ActivateComponent(Component& component) {
    SceneObject& owner = *component.owner_;
    if (component.IsDestroyed() || !owner.activeInHierarchy_) {
        return;
    }
    Player& player = owner.player();
    // No flag has been touched at this point, so a later call for the same component still runs
    // both hooks.
    if (player.deferringActivation()) {
        player.DeferActivation(component);
        return;
    }
    if (!component.awoken_) {
        // Set before the call, so Awake runs once even if it causes this component to be activated
        // again.
        component.awoken_ = true;
        component.Awake();
    }
    // Awake may have disabled, destroyed or deactivated things, so all conditions are tested after
    // it. A disabled component is still awoken, but gets no OnEnable.
    if (component.enabled_ && !component.enableHookCalled_ && !component.IsDestroyed() &&
        owner.activeInHierarchy_) {
        component.enableHookCalled_ = true;
        component.OnEnable();
        // OnEnable may have switched the component off again; the player then already heard of the
        // disabling and must not be told of an enabling afterwards.
        if (component.enableHookCalled_ && !component.IsDestroyed()) {
            player.OnComponentEnabled(component);
        }
    }
}

void SceneObject::DeactivateComponent(Component& component) {
    // Pairs OnDisable with an earlier OnEnable: a component that was never enabled, or is already
    // off, gets nothing.
    if (!component.enableHookCalled_) {
        return;
    }
    component.enableHookCalled_ = false;
    component.player().OnComponentDisabled(component);
    component.OnDisable();
}

std::optional<OperationResult> SceneObject::SendMessage(std::string_view operation,
                                                        std::string_view text) {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& component = *components_[i];
        if (component.IsDestroyed()) {
            continue;
        }
        // Any result ends the search, Refused and Unreadable included; only a component without
        // the operation passes the text on to the next.
        if (std::optional<OperationResult> result = component.InvokeOperation(operation, text)) {
            return result;
        }
    }
    return std::nullopt;
}

void SceneObject::Destroy() {
    if (IsDestroyed()) {
        return;
    }
    RunDestruction();
    // Detached after the hooks, so they can still reach the parent. Descendants keep their links,
    // as the whole branch is marked together.
    transform_.DetachFromParent();
}

void SceneObject::RunDestruction() {
    if (activeInHierarchy_) {
        activeInHierarchy_ = false;
        RunDeactivation();
    }
    const ChildrenSnapshot snapshot(transform_.children());
    const std::span<Transform* const> children = snapshot.items();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        (*it)->gameObject().RunDestruction();
    }
    for (size_t i = components_.size(); i-- > 0;) {
        Component& component = *components_[i];
        if (component.IsDestroyed()) {
            continue;
        }
        if (component.awoken_) {
            component.OnDestroy();
        }
        component.MarkDestroyed();
    }
    MarkDestroyed();
    scene_.MarkHasDestroyed();
    MarkHierarchyChanged();
}

void SceneObject::Destroy(Component& component) {
    if (component.IsDestroyed()) {
        return;
    }
    // Comes first so that OnDisable precedes OnDestroy, as it does when a whole object is
    // destroyed.
    DeactivateComponent(component);
    if (component.awoken_) {
        component.OnDestroy();
    }
    component.MarkDestroyed();
    component.gameObject().scene_.MarkHasDestroyed();
    component.gameObject().MarkHierarchyChanged();
}

void SceneObject::FreeDestroyedComponents() {
    components_.erase(std::remove_if(components_.begin(), components_.end(),
                                     [](const std::unique_ptr<Component>& component) {
                                         return component->IsDestroyed();
                                     }),
                      components_.end());
}

}  // namespace orrin::platform
