#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/input/PointerEventData.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace orrin::platform {

class Player;

// An object in a scene: a name, a tag, a layer, an active flag, a transform and components.
// Objects are owned by their scene; code keeps Ref<SceneObject> across frames, never pointers.
class SceneObject : public Object {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    // Makes an object in the player's active scene (the one most recently loaded).
    static SceneObject& Create(std::string name, Transform* parent = nullptr);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    // Sets the layer by its name; an unknown name leaves the layer as it is and returns false.
    bool SetLayer(std::string_view layerName);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return scene_; }
    Player& player() const;

    SceneObject* AsSceneObject() override { return this; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        added.type_ = &componentTypeOf<T>;
        if constexpr (std::is_base_of_v<IDragHandler, T>) {
            added.dragHandler_ = &added;
        }
        Attach(std::move(component));
        return added;
    }

    // The first live component of type T (or of a class derived from T) on this object, or
    // nullptr.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (component->IsA<T>() && !component->IsDestroyed()) {
                return static_cast<T*>(component.get());
            }
        }
        return nullptr;
    }
    // The first T on this object or its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t != nullptr; t = t->parent()) {
            if (T* found = t->gameObject().GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    // The first T on this object or its descendants, depth first, optionally skipping inactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (const Transform* child : transform_.children()) {
            if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return;
        }
        for (const auto& component : components_) {
            if (component->IsA<T>() && !component->IsDestroyed()) {
                out.push_back(static_cast<T*>(component.get()));
            }
        }
        for (const Transform* child : transform_.children()) {
            child->gameObject().GetComponentsInChildren(out, includeInactive);
        }
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // --- values derived from the hierarchy -----------------------------------------------------
    // Moves (for every object of the player) whenever a walk over the objects or up an object's
    // parents could find something else: a reparent, an object activated, deactivated or
    // destroyed, a component added, enabled, disabled or destroyed; the interface's canvas groups
    // move it when their settings change. A value worked out by such a walk and stamped with the
    // version is still right while the version stays.
    uint64_t hierarchyVersion() const { return scene_.hierarchyVersion(); }
    void MarkHierarchyChanged() const { scene_.MarkHierarchyChanged(); }
    // What the canvas groups on this object and above it make of it (see CanvasGroup).
    struct GroupEffect {
        uint64_t version = 0;  // the hierarchy version it was worked out at; 0: never
        float alpha = 1.0f;
        bool interactable = true;
    };
    GroupEffect& groupEffect() const { return groupEffect_; }

    // Delivers a text to the named operation of the first component that exposes it: what the
    // operation made of it, or none when no component exposes it.
    std::optional<OperationResult> SendMessage(std::string_view operation, std::string_view text);

    // Destroys the object, its children and their components: every Ref to them reads as none
    // at once, the destroy hooks run now, and the memory is freed at the end of the frame.
    void Destroy();
    // Destroys one component in the same way.
    static void Destroy(Component& component);

private:
    friend class Transform;
    friend class Scene;
    friend class Player;
    friend class Component;

    void Attach(std::unique_ptr<Component> component);
    void OnParentChanged();
    void RefreshActiveInHierarchy();
    void RunActivation();
    void RunDeactivation();
    void RunDestruction();
    void FreeDestroyedComponents();
    static void ActivateComponent(Component& component);
    static void DeactivateComponent(Component& component);

    Scene& scene_;
    // Next to the scene, whose version it is checked against on every read.
    mutable GroupEffect groupEffect_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace orrin::platform
