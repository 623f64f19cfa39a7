#pragma once

#include <cstdint>

namespace orrin::platform {

class Component;
class Object;
class SceneObject;

// The shared block behind every weak reference to an object. The object clears `target` the
// moment it is destroyed, so each Ref reads as none at once, while the block itself lives until
// the last Ref lets go. The count is not atomic: references live on the main thread only.
struct HandleBlock {
    Object* target = nullptr;
    uint32_t refCount = 0;

    void Retain() { ++refCount; }
    void Release() {
        if (--refCount == 0) {
            delete this;
        }
    }
};

// Base of everything in a scene that can be referenced weakly: scene objects and components.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // True from the moment Destroy was called on the object (or on an ancestor); the memory
    // stays valid until the end of the frame so code already holding it can finish.
    bool IsDestroyed() const { return destroyed_; }

    HandleBlock* handle() const { return handle_; }

    // This object as a component or as a scene object, whichever it is (the other is null).
    virtual Component* AsComponent() { return nullptr; }
    virtual SceneObject* AsSceneObject() { return nullptr; }

protected:
    // Marks the object destroyed and detaches every Ref. Idempotent.
    void MarkDestroyed();

private:
    HandleBlock* handle_;
    bool destroyed_ = false;
};

}  // namespace orrin::platform
