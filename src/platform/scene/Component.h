#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/ComponentType.h"
#include "platform/scene/Object.h"
#include "platform/scene/OperationResult.h"

namespace orrin::platform {

class SceneObject;
class Transform;
class Player;
class Task;
class IDragHandler;

// A behaviour attached to a scene object. The hooks run in this order over a component's life:
//   Awake      once, when the component first exists on an object active in the hierarchy
//   OnEnable   each time it becomes enabled on an active object (right after Awake the first time)
//   Start      once, at the start of the first frame in which it is enabled and active
//   Update     every frame while enabled and active
//   LateUpdate every frame, after the resumed asynchronous steps
//   OnDisable  each time it stops being enabled and active, and before OnDestroy
//   OnDestroy  once, when it or its object is destroyed (only if Awake ran)
// Activation walks parents before children; deactivation and destruction walk children first.
//
// A component that does not override Update or LateUpdate costs nothing per frame: the default
// implementation takes the component off that frame list the first time it runs.
class Component : public Object {
    ORRIN_COMPONENT_TYPE(Component)

public:
    Component() = default;
    ~Component() override = default;

    Component* AsComponent() override { return this; }

    SceneObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Player& player() const;
    const std::string& name() const;

    // Whether this component is a T or of a class derived from T (see ComponentType).
    template <class T>
    bool IsA() const {
        return ComponentTypeIs<T>(*type_);
    }

    // This component as a drag handler when its class is one (see DragEvents), else null.
    IDragHandler* dragHandler() const { return dragHandler_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled, on an object that is active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const;

    // Runs a coroutine owned by this component: it runs at once up to its first wait, and is
    // dropped (never resumed) once this component or its object is destroyed, or the object the
    // coroutine runs on (see Task).
    void StartCoroutine(Task task);
    void StopAllCoroutines();

    // Operations a host message can reach by name. Returns what the operation made of the text,
    // or none when this component exposes no operation of that name.
    std::optional<OperationResult> InvokeOperation(std::string_view operation,
                                                   std::string_view text);
    bool HasOperation(std::string_view operation) const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    using Operation = std::function<OperationResult(std::string_view text)>;
    // Makes `handler` reachable as `name` through the object's message delivery.
    void ExposeOperation(std::string name, Operation handler);

private:
    friend class SceneObject;
    friend class Player;
    friend class FrameList;

    SceneObject* owner_ = nullptr;
    // The class it was added as; set by AddComponent before any hook runs.
    const ComponentType* type_ = &componentTypeOf<Component>;
    IDragHandler* dragHandler_ = nullptr;  // set by AddComponent too
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableHookCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    int startSlot_ = -1;
    int updateSlot_ = -1;
    int lateUpdateSlot_ = -1;
    bool wantsUpdate_ = true;
    bool wantsLateUpdate_ = true;
    std::vector<std::pair<std::string, Operation>> operations_;
};

}  // namespace orrin::platform
