/*
 * Keeps a player's tweens in reusable slots and moves them forward once per frame. Prepare fills a
 * slot and lists it in order_; AdvanceFrame walks that list, handling plain steps inline and
 * passing the rest to Step, which deals with delays, loop turns and the end through Finish.
 * Handles reach a slot through Find, which checks its generation. Setters, getters and callbacks
 * are user code that may add tweens and so move the dense array, so slots are looked up again
 * after such calls. Discarded tweens are only marked dead, and the end of AdvanceFrame releases
 * them.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace orrin::platform {

namespace {
// The first four bytes of a slot that runs the plain way: running, not paused, past its delay,
// start values known.
constexpr uint32_t PlainlyRunning() {
    // In the order of the first four fields of Hot: state Running (1), paused false, delayDone
    // true, started true. On a little-endian machine this makes 0x01010001, on a big-endian one
    // 0x01000101, matching what memcpy reads from a slot.
    const unsigned char bytes[4] = {1, 0, 1, 1};
    return std::endian::native == std::endian::little
               ? (uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 |
                  uint32_t{bytes[3]} << 24)
               : (uint32_t{bytes[3]} | uint32_t{bytes[2]} << 8 | uint32_t{bytes[1]} << 16 |
                  uint32_t{bytes[0]} << 24);
}
}  // namespace

// Handles hold weak pointers to this one shared cell, so resetting it in the destructor cuts them
// all off together.
TweenManager::TweenManager() : self_(std::make_shared<TweenManager*>(this)) {}

TweenManager::~TweenManager() {
    // Handles read "gone" from here on, also from destructors of the callbacks freed below.
    self_.reset();
    if (player_ != nullptr) {
        player_->RemoveFrameSystem(*this);
    }
}

TweenManager& TweenManager::For(Player& player) {
    TweenManager& manager = player.Statics<TweenManager>();
    // A null player_ marks the first use, so the manager is registered as a frame system only
    // once.
    if (manager.player_ == nullptr) {
        manager.player_ = &player;
        player.AddFrameSystem(manager);
    }
    return manager;
}

// May grow hot_, so no reference into it may be held across this call. Cold chunks stay where they
// are.
uint32_t TweenManager::Acquire() {
    if (!free_.empty()) {
        const uint32_t index = free_.back();
        free_.pop_back();
        return index;
    }
    const auto index = static_cast<uint32_t>(hot_.size());
    // hot_ never shrinks, so a new chunk is due exactly at multiples of 64: index 63 is the last
    // of chunk 0, and index 64 opens chunk 1 at position 0.
    if ((index & (kChunkSize - 1)) == 0) {
        cold_.push_back(std::make_unique<Cold[]>(kChunkSize));
    }
    hot_.emplace_back();
    return index;
}

// The generation goes up by one and survives the reset, so handles to the old tween no longer
// match when the slot is reused.
void TweenManager::Release(uint32_t index) {
    Hot& slot = hot_[index];
    const uint32_t generation = slot.generation + 1;
    slot = Hot{};
    slot.generation = generation;
    // Destroying the function objects may run user code (their captures): nothing of the
    // slot is touched after this.
    ColdAt(index) = Cold{};
    // Listed as free only after the captures are destroyed, so a tween made by one of their
    // destructors cannot take this slot halfway through.
    free_.push_back(index);
}

// Handles stop working at once, since Find accepts only Running and Complete. The slot and its
// entry in order_ stay until the sweep in AdvanceFrame.
void TweenManager::MarkDead(Hot& slot) {
    slot.state = State::Dead;
    hasDead_ = true;
}

uint32_t TweenManager::Prepare(Object* owner, int components, const float* endValues,
                               float duration) {
    const uint32_t index = Acquire();
    Hot& slot = hot_[index];
    slot.state = State::Running;
    slot.components = static_cast<uint8_t>(std::clamp(components, 0, kMaxComponents));
    for (int i = 0; i < slot.components; ++i) {
        slot.end(i) = endValues[i];
    }
    // Infinite durations also become 0. SetDirection derives the share scale from the duration, so
    // it has to come after this line.
    slot.duration = std::isfinite(duration) && duration > 0.0f ? duration : 0.0f;
    slot.SetDirection(false);
    if (owner != nullptr) {
        // An owner already destroyed leaves the Ref empty: the tween goes at its first step.
        slot.owner = Ref<Object>(owner);
        slot.hasOwner = true;
    }
    order_.push_back(index);
    return index;
}

Tween TweenManager::Create(Object* owner, int components, Getter getter, Setter setter,
                           const float* endValues, float duration) {
    const uint32_t index = Prepare(owner, components, endValues, duration);
    Cold& cold = ColdAt(index);
    cold.getter = std::move(getter);
    cold.setter = std::move(setter);
    return Tween(self_, index, hot_[index].generation);
}

Tween TweenManager::CreateBound(Object& owner, int components, BoundGetter getter,
                                BoundSetter setter, const float* endValues, float duration) {
    const uint32_t index = Prepare(&owner, components, endValues, duration);
    // The getter is read once, when the start value is captured, so it sits in the cold part; the
    // setter runs on every step and belongs in the hot slot.
    ColdAt(index).boundGetter = getter;
    hot_[index].boundSetter = setter;
    return Tween(self_, index, hot_[index].generation);
}

// Null for an index out of range, an older generation, or a dead or free slot.
TweenManager::Hot* TweenManager::Find(uint32_t index, uint32_t generation) {
    if (index >= hot_.size()) {
        return nullptr;
    }
    Hot& slot = hot_[index];
    if (slot.generation != generation ||
        (slot.state != State::Running && slot.state != State::Complete)) {
        return nullptr;
    }
    if (slot.hasOwner && !slot.owner) {
        MarkDead(slot);
        return nullptr;
    }
    return &slot;
}

// Used on every step of every tween: defined ahead of the frame loop so it can be inlined.
inline void TweenManager::Apply(uint32_t index, const float* values) {
    Hot& slot = hot_[index];
    if (slot.components == 0) {
        return;
    }
    // A tween with an owner stops here once that owner is gone; one without an owner passes
    // nullptr to its generic setter. Bound setters always come with an owner, as CreateBound takes
    // it by reference.
    Object* owner = nullptr;
    if (slot.hasOwner) {
        owner = slot.owner.get();
        if (owner == nullptr) {
            return;
        }
    }
    // Rounded into a local array, so the caller's values and the exact start and end in the slot
    // stay unrounded.
    float rounded[kMaxComponents];
    if (slot.snapping) {
        for (int i = 0; i < slot.components; ++i) {
            rounded[i] = std::round(values[i]);
        }
        values = rounded;
    }
    if (slot.boundSetter != nullptr) {
        slot.boundSetter(*owner, values);
    } else if (const Setter& setter = ColdAt(index).setter) {
        setter(owner, values);
    }
}

inline void TweenManager::ApplyShare(uint32_t index, float easedShare) {
    const Hot& slot = hot_[index];
    float values[kMaxComponents];
    for (int i = 0; i < slot.components; ++i) {
        // From 10 to 20 with an eased share of 0.25 this gives 10 + 10 × 0.25 = 12.5. The share is
        // not clamped here.
        values[i] = slot.range[i][0] + (slot.range[i][1] - slot.range[i][0]) * easedShare;
    }
    Apply(index, values);
}

int TweenManager::activeCount() const {
    int count = 0;
    for (uint32_t index : order_) {
        const Hot& slot = hot_[index];
        // A tween whose owner is gone may not be marked dead yet, so the owner is checked as well
        // as the state.
        if ((slot.state == State::Running || slot.state == State::Complete) &&
            (!slot.hasOwner || slot.owner)) {
            ++count;
        }
    }
    return count;
}

int TweenManager::KillAll(const Object& owner, bool complete) {
    int killed = 0;
    // Completion callbacks may append to order_, so the loop goes by position and stops at the old
    // size. Killing never shortens the list, so the positions stay valid.
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t index = order_[i];
        const uint32_t generation = hot_[index].generation;
        Hot* slot = Find(index, generation);
        if (slot != nullptr && slot->hasOwner && slot->owner.get() == &owner) {
            Kill(index, generation, complete);
            ++killed;
        }
    }
    return killed;
}

void TweenManager::AdvanceFrame(float deltaSeconds) {
    static_assert(static_cast<int>(State::Running) == 1 && sizeof(bool) == 1 && sizeof(State) == 1,
                  "the one-word test of PlainlyRunning() reads state and three flags as bytes");
    // Time never runs backwards for a tween, whatever the host passed.
    const float delta = std::isfinite(deltaSeconds) && deltaSeconds > 0.0f ? deltaSeconds : 0.0f;
    // Tweens made by callbacks during this loop take their first step next frame.
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t index = order_[i];
        Hot& slot = hot_[index];
        uint32_t gate;
        std::memcpy(&gate, &slot.state, sizeof gate);
        // Kept in a local until the plain path is certain: Step adds delta itself, so storing it
        // earlier would count the frame twice.
        const float loopTime = slot.loopTime + delta;
        Object* owner = slot.hasOwner ? slot.owner.get() : nullptr;
        // The negated comparison also sends a duration of 0 to Step, as 0 < 0 is false. A loop
        // that reaches its end this frame goes there too.
        if (gate != PlainlyRunning() || !(loopTime < slot.duration) ||
            (slot.hasOwner && owner == nullptr)) {
            Step(index, delta);
            continue;
        }
        slot.loopTime = loopTime;
        // Forward or backward without a branch: the direction changes from tween to tween, and
        // a mispredicted jump here would stall the loop.
        const float eased =
            Easing::Evaluate(slot.ease, slot.shareOffset + loopTime * slot.shareScale);
        float values[kMaxComponents];
        if (slot.components == 1) {
            values[0] = slot.range[0][0] + (slot.range[0][1] - slot.range[0][0]) * eased;
        } else {
            for (int c = 0; c < slot.components; ++c) {
                values[c] = slot.range[c][0] + (slot.range[c][1] - slot.range[c][0]) * eased;
            }
        }
        // Read before the setter runs: the setter may add tweens and leave `slot` dangling.
        const bool update = slot.hasUpdate;
        if (slot.snapping) {
            Apply(index, values);
        } else if (slot.boundSetter != nullptr) {
            slot.boundSetter(*owner, values);
        } else if (const Setter& setter = ColdAt(index).setter) {
            setter(owner, values);
        }
        if (update) {
            InvokeUpdate(index);
        }
    }
    if (hasDead_) {
        // Cleared before the sweep, because releasing a slot can run destructors that kill other
        // tweens. If one of those was already passed over, the flag is set again and the next
        // frame releases it.
        hasDead_ = false;
        size_t kept = 0;
        for (size_t i = 0; i < order_.size(); ++i) {
            const uint32_t index = order_[i];
            if (hot_[index].state == State::Dead) {
                Release(index);
            } else {
                // Survivors move down in place, which keeps the tweens in the order they were
                // made.
                order_[kept++] = index;
            }
        }
        order_.resize(kept);
    }
}

void TweenManager::Step(uint32_t index, float delta) {
    Hot& slot = hot_[index];
    // Tweens killed earlier in this frame are still listed in order_ and are skipped here.
    if (slot.state != State::Running && slot.state != State::Complete) {
        return;
    }
    if (slot.hasOwner && !slot.owner) {
        MarkDead(slot);
        return;
    }
    // Finished and paused tweens do get the owner check above, so they are discarded with their
    // target although their clock stands still.
    if (slot.state != State::Running || slot.paused) {
        return;
    }
    if (!slot.delayDone) {
        slot.delayElapsed += delta;
        if (slot.delayElapsed < slot.delay) {
            return;
        }
        // What is left of the frame after the delay already counts for the tween.
        delta = slot.delayElapsed - slot.delay;
        slot.delayElapsed = slot.delay;
        slot.delayDone = true;
    }
    CaptureStart(index);
    Hot& running = hot_[index];  // the getter may have made tweens
    if (running.duration <= 0.0f) {
        if (running.loops < 0) {
            // An endless tween of no length sits on its end value.
            float end[kMaxComponents];
            running.CopyEnd(end);
            Apply(index, end);
            InvokeUpdate(index);
        } else {
            Finish(index);
        }
        return;
    }
    running.loopTime += delta;
    if (running.loopTime >= running.duration) {
        // One long frame may cover several loops. With a duration of 0.5 and a clock of 1.2, wraps
        // is 2 and 0.2 remains, so a tween of three loops is now in its third.
        const float wraps = std::floor(running.loopTime / running.duration);
        running.loopTime -= wraps * running.duration;
        if (!(running.loopTime >= 0.0f && running.loopTime < running.duration)) {
            running.loopTime = 0.0f;  // rounding at the edge of a loop
        }
        if (running.loops > 0) {
            const double total = static_cast<double>(running.completedLoops) + wraps;
            // Below this limit the total is smaller than `loops`, so the cast to int32_t fits.
            if (total >= static_cast<double>(running.loops)) {
                Finish(index);
                return;
            }
            running.completedLoops = static_cast<int32_t>(total);
        } else {
            // Endless: only whether the loop is a forward or a backward one matters.
            const auto turns = static_cast<int64_t>(std::min(wraps, 1.0e15f));
            running.completedLoops = static_cast<int32_t>((running.completedLoops + turns) & 1);
        }
        // Loops count from 0, so the odd ones run backwards in Yoyo mode.
        running.SetDirection(running.loopType == LoopType::Yoyo &&
                             (running.completedLoops & 1) != 0);
    }
    ApplyShare(index, Easing::Evaluate(running.ease, running.shareOffset +
                                                         running.loopTime * running.shareScale));
    InvokeUpdate(index);
}

void TweenManager::CaptureStart(uint32_t index) {
    Hot& slot = hot_[index];
    if (slot.started) {
        return;
    }
    // Set before the getter runs, so a getter that completes or kills this tween does not cause a
    // second capture. SetFrom sets the same flag, which is how a given start value replaces the
    // target's.
    slot.started = true;
    if (slot.components == 0) {
        return;
    }
    Object* owner = slot.hasOwner ? slot.owner.get() : nullptr;
    if (slot.hasOwner && owner == nullptr) {
        return;
    }
    // Read into a local: the getter is user code and may make tweens, moving the dense array.
    float values[kMaxComponents] = {};
    const Cold& cold = ColdAt(index);
    if (cold.boundGetter != nullptr) {
        cold.boundGetter(*owner, values);
    } else if (cold.getter) {
        cold.getter(owner, values);
    } else {
        // With no getter, the start values stay at the zeros of a fresh slot.
        return;
    }
    Hot& after = hot_[index];
    for (int i = 0; i < after.components; ++i) {
        after.start(i) = values[i];
    }
}

// `started` and the start values are kept, so a replay begins from the same value as the first
// time. The direction must be reset too, or a Yoyo tween stopped in a backward loop would replay
// backwards.
void TweenManager::ResetTime(Hot& slot) {
    slot.delayDone = false;
    slot.delayElapsed = 0.0f;
    slot.loopTime = 0.0f;
    slot.completedLoops = 0;
    slot.SetDirection(false);
}

void TweenManager::Finish(uint32_t index) {
    Hot& slot = hot_[index];
    const uint32_t generation = slot.generation;
    // An even number of back-and-forth plays ends where it started.
    const bool endsAtStart =
        slot.loopType == LoopType::Yoyo && slot.loops > 0 && slot.loops % 2 == 0;
    float final[kMaxComponents];
    if (endsAtStart) {
        slot.CopyStart(final);
    } else {
        slot.CopyEnd(final);
    }
    // Set before any user code runs: a callback then sees the tween as finished, and a Restart
    // from it puts the state back to Running, which the check at the end respects.
    slot.state = State::Complete;
    slot.paused = false;
    slot.delayDone = true;
    slot.loopTime = slot.duration;
    Apply(index, final);
    InvokeUpdate(index);
    InvokeComplete(index);
    // Slots are only freed between frames, so the slot is still this tween's; the callback
    // may have restarted, rewound or killed it.
    Hot& after = hot_[index];
    if (after.generation == generation && after.state == State::Complete && after.autoKill) {
        MarkDead(after);
    }
}

// Callbacks are moved out while they run: one that replaces the tween's callback (or kills
// the tween) must not destroy the function that is running.
void TweenManager::InvokeUpdate(uint32_t index) {
    Cold& cold = ColdAt(index);
    if (!cold.onUpdate) {
        return;
    }
    const uint32_t generation = hot_[index].generation;
    const uint32_t version = cold.updateVersion;
    std::function<void()> callback = std::move(cold.onUpdate);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly. While the
    // callback runs, a nested step or Complete on the same tween finds nothing here and does not
    // call it again.
    cold.onUpdate = nullptr;
    callback();
    if (hot_[index].generation == generation && cold.updateVersion == version) {
        cold.onUpdate = std::move(callback);
    }
}

void TweenManager::InvokeComplete(uint32_t index) {
    Cold& cold = ColdAt(index);
    if (!cold.onComplete) {
        return;
    }
    const uint32_t generation = hot_[index].generation;
    const uint32_t version = cold.completeVersion;
    std::function<void()> callback = std::move(cold.onComplete);
    cold.onComplete = nullptr;
    callback();
    // The callback goes back for later replays, unless it was replaced while running or the slot
    // now belongs to another tween.
    if (hot_[index].generation == generation && cold.completeVersion == version) {
        cold.onComplete = std::move(callback);
    }
}

void TweenManager::SetOnUpdate(uint32_t index, std::function<void()> callback) {
    Cold& cold = ColdAt(index);
    // Kept in the hot slot so that the frame loop can skip the cold part for tweens without an
    // update callback.
    hot_[index].hasUpdate = static_cast<bool>(callback);
    cold.onUpdate = std::move(callback);
    ++cold.updateVersion;
}

void TweenManager::SetOnComplete(uint32_t index, std::function<void()> callback) {
    Cold& cold = ColdAt(index);
    cold.onComplete = std::move(callback);
    ++cold.completeVersion;
}

void TweenManager::Kill(uint32_t index, uint32_t generation, bool complete) {
    Hot* slot = Find(index, generation);
    if (slot == nullptr) {
        return;
    }
    if (complete && slot->state != State::Complete) {
        // An even Yoyo tween ends on its start value, so that value must be known before Finish
        // uses it.
        CaptureStart(index);
        Finish(index);
    }
    Hot& after = hot_[index];
    // Discards the tween even if its completion callback has just restarted it.
    if (after.generation == generation && after.state != State::Free) {
        MarkDead(after);
    }
}

void TweenManager::Complete(uint32_t index, uint32_t generation) {
    Hot* slot = Find(index, generation);
    if (slot == nullptr || slot->state == State::Complete) {
        return;
    }
    // Without this, a kept tween completed before its first step would later restart from its end
    // value, as the start would be read only after the end had been set.
    CaptureStart(index);
    Finish(index);
}

void TweenManager::Restart(uint32_t index, uint32_t generation) {
    Hot* slot = Find(index, generation);
    if (slot == nullptr) {
        return;
    }
    slot->state = State::Running;
    slot->paused = false;
    ResetTime(*slot);
    // If no start is known yet, nothing has been set on the target, and the value is read once the
    // delay is over.
    if (slot->started) {
        // Copied out of the slot because the setter may add tweens and move the array. The start
        // value is applied at once, although the delay has to run again.
        float start[kMaxComponents];
        slot->CopyStart(start);
        Apply(index, start);
    }
}

void TweenManager::Rewind(uint32_t index, uint32_t generation) {
    Hot* slot = Find(index, generation);
    if (slot == nullptr) {
        return;
    }
    slot->state = State::Running;
    // Like Restart, but paused, so the clock and the delay wait for Play.
    slot->paused = true;
    ResetTime(*slot);
    if (slot->started) {
        float start[kMaxComponents];
        slot->CopyStart(start);
        Apply(index, start);
    }
}

void TweenManager::SetFrom(uint32_t index, uint32_t generation, const float* values, int count) {
    Hot* slot = Find(index, generation);
    // A value with the wrong number of components is ignored completely; a partial start would mix
    // new components with old ones.
    if (slot == nullptr || count != slot->components) {
        return;
    }
    float start[kMaxComponents] = {};
    for (int i = 0; i < count; ++i) {
        slot->start(i) = values[i];
        start[i] = values[i];
    }
    // Keeps CaptureStart from reading the target later and overwriting this start value.
    slot->started = true;
    Apply(index, start);
}

}  // namespace orrin::platform
