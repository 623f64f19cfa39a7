#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include "platform/scene/Object.h"
#include "platform/scene/TypeName.h"

namespace orrin::platform {

// Following a Ref whose target is gone (with * or ->) is a fault of the caller, who should have
// asked first. Debug builds, and builds that define ORRIN_CHECKED_REFS (the sanitizer build),
// stop there with a message naming the type; release builds pay nothing on the per-frame path.
#if !defined(NDEBUG) || defined(ORRIN_CHECKED_REFS)
inline constexpr bool kRefsChecked = true;
#else
inline constexpr bool kRefsChecked = false;
#endif

// Writes which Ref was followed in vain to the error stream and aborts. `wasDestroyed`: the
// Ref had a target that has been destroyed since (else it never had one).
[[noreturn]] void AbortOnDeadRef(std::string_view typeName, bool wasDestroyed);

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
    // The target, which must still exist (checked in debug and sanitizer builds).
    T* operator->() const { return Target(); }
    T& operator*() const { return *Target(); }
    explicit operator bool() const { return get() != nullptr; }

    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* Target() const {
        T* target = get();
        if constexpr (kRefsChecked) {
            if (target == nullptr) {
                AbortOnDeadRef(TypeName<T>(), block_ != nullptr);
            }
        }
        return target;
    }

    void Swap(Ref& other) noexcept {
        HandleBlock* held = block_;
        block_ = other.block_;
        other.block_ = held;
    }

    HandleBlock* block_ = nullptr;
};

}  // namespace orrin::platform
