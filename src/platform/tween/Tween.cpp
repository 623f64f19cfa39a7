/*
 * Forwards calls on a tween handle to the slot that holds the tween's state in a TweenManager. The
 * handle owns nothing: it has a weak link to the manager plus an index and a generation, and each
 * call resolves them anew. When the manager is gone or Find gives no slot, queries answer false
 * and setters do nothing. Setters return the handle itself either way, so a chain of calls needs
 * no checks.
 */
#include "platform/tween/Tween.h"

#include <cmath>

#include "platform/tween/TweenManager.h"

namespace orrin::platform {

// The lock ends on return, so the pointer does not keep the manager alive; use it at once and do
// not store it.
TweenManager* Tween::manager() const {
    const std::shared_ptr<TweenManager*> alive = manager_.lock();
    return alive ? *alive : nullptr;
}

bool Tween::IsActive() const {
    TweenManager* m = manager();
    return m != nullptr && m->Find(index_, generation_) != nullptr;
}

bool Tween::IsPlaying() const {
    TweenManager* m = manager();
    const auto* slot = m ? m->Find(index_, generation_) : nullptr;
    return slot != nullptr && slot->state == TweenManager::State::Running && !slot->paused;
}

// A handle whose slot is gone also answers false, so false does not prove that the tween is still
// to finish.
bool Tween::IsComplete() const {
    TweenManager* m = manager();
    const auto* slot = m ? m->Find(index_, generation_) : nullptr;
    return slot != nullptr && slot->state == TweenManager::State::Complete;
}

// Index and generation are passed on together, without a Find here; Complete, Restart and Rewind
// do the same.
void Tween::Kill(bool complete) {
    if (TweenManager* m = manager()) {
        m->Kill(index_, generation_, complete);
    }
}

void Tween::Complete() {
    if (TweenManager* m = manager()) {
        m->Complete(index_, generation_);
    }
}

void Tween::Restart() {
    if (TweenManager* m = manager()) {
        m->Restart(index_, generation_);
    }
}

void Tween::Rewind() {
    if (TweenManager* m = manager()) {
        m->Rewind(index_, generation_);
    }
}

// Pausing is a flag beside the state, so Play can clear it and leave the state as it was. Play
// does not restart a completed tween by itself.
void Tween::Pause() {
    TweenManager* m = manager();
    if (auto* slot = m ? m->Find(index_, generation_) : nullptr) {
        slot->paused = true;
    }
}

void Tween::Play() {
    TweenManager* m = manager();
    if (auto* slot = m ? m->Find(index_, generation_) : nullptr) {
        slot->paused = false;
    }
}

Tween& Tween::SetDelay(float seconds) {
    TweenManager* m = manager();
    if (auto* slot = m ? m->Find(index_, generation_) : nullptr) {
        // Negative, infinite and NaN delays become 0, so the slot holds a finite delay of at least
        // 0.
        slot->delay = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    TweenManager* m = manager();
    if (auto* slot = m ? m->Find(index_, generation_) : nullptr) {
        slot->ease = ease;
    }
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    TweenManager* m = manager();
    if (auto* slot = m ? m->Find(index_, generation_) : nullptr) {
        // Any negative count is stored as -1, and 0 becomes 1: -5 gives -1, 0 gives 1, 3 stays 3.
        slot->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        slot->loopType = type;
        // The direction is worked out again because the type may change midway. Under Yoyo, 3
        // completed loops are odd and pass true, while 2 pass false; other types pass false
        // whatever the count.
        slot->SetDirection(type == LoopType::Yoyo && (slot->completedLoops & 1) != 0);
    }
    return *this;
}

Tween& Tween::SetAutoKill(bool value) {
    TweenManager* m = manager();
    if (auto* slot = m ? m->Find(index_, generation_) : nullptr) {
        slot->autoKill = value;
    }
    return *this;
}

Tween& Tween::SetSnapping(bool value) {
    TweenManager* m = manager();
    if (auto* slot = m ? m->Find(index_, generation_) : nullptr) {
        slot->snapping = value;
    }
    return *this;
}

Tween& Tween::SetTarget(Object& owner) {
    TweenManager* m = manager();
    if (auto* slot = m ? m->Find(index_, generation_) : nullptr) {
        slot->owner = Ref<Object>(&owner);
        // Records that an owner was given, separately from the reference itself.
        slot->hasOwner = true;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    TweenManager* m = manager();
    // SetOnComplete takes only the index, so the generation has to be checked here. Without that,
    // an old handle could put its callback on a later tween in the same slot. OnUpdate needs the
    // check for the same reason.
    if (m != nullptr && m->Find(index_, generation_) != nullptr) {
        m->SetOnComplete(index_, std::move(callback));
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    TweenManager* m = manager();
    if (m != nullptr && m->Find(index_, generation_) != nullptr) {
        m->SetOnUpdate(index_, std::move(callback));
    }
    return *this;
}

// `values` points at the caller's locals in the From overloads, so it is valid only during this
// call, and `count` must match the number of floats behind it.
Tween& Tween::FromValues(const float* values, int count) {
    if (TweenManager* m = manager()) {
        m->SetFrom(index_, generation_, values, count);
    }
    return *this;
}

Tween& Tween::From(float value) {
    return FromValues(&value, 1);
}

Tween& Tween::From(Vec2 value) {
    const float values[] = {value.x, value.y};
    return FromValues(values, 2);
}

Tween& Tween::From(Vec3 value) {
    const float values[] = {value.x, value.y, value.z};
    return FromValues(values, 3);
}

Tween& Tween::From(Color value) {
    // The components go in as r, g, b, a, with alpha as the fourth value.
    const float values[] = {value.r, value.g, value.b, value.a};
    return FromValues(values, 4);
}

}  // namespace orrin::platform
