#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include "platform/scene/Object.h"

namespace orrin::platform {

// A weak reference to a scene object or component. It compares equal to none (nullptr) as soon
// as its target is destroyed, so a Ref may be kept across frames where a raw pointer may not.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : block_(target ? static_cast<const Object*>(target)->handle() : nullptr) {
        if (block_ && block_->target == nullptr) {
            block_ = nullptr;  // already destroyed: nothing to follow
        }
        if (block_) {
            block_->Retain();
        }
    }
    Ref(T& target) : Ref(&target) {}
    Ref(const Ref& other) : block_(other.block_) {
        if (block_) {
            block_->Retain();
        }
    }
    Ref(Ref&& other) noexcept : block_(other.block_) { other.block_ = nullptr; }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    ~Ref() { Reset(); }

    Ref& operator=(const Ref& other) {
        Ref copy(other);
        Swap(copy);
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        Ref moved(std::move(other));
        Swap(moved);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }

    void Reset() {
        if (block_) {
            block_->Release();
            block_ = nullptr;
        }
    }

    // The target, or nullptr once it has been destroyed.
    T* get() const { return block_ && block_->target ? static_cast<T*>(block_->target) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    void Swap(Ref& other) noexcept {
        HandleBlock* held = block_;
        block_ = other.block_;
        other.block_ = held;
    }

    HandleBlock* block_ = nullptr;
};

}  // namespace orrin::platform
