#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/tween/Ease.h"

namespace orrin::platform {

class Object;
class TweenManager;

enum class LoopType : uint8_t {
    Restart,  // each loop starts again from the start value
    Yoyo,     // every other loop plays backwards, so the value goes back and forth
};

// A weak handle to one running tween of the player's tween manager. Copies refer to the same
// tween. Every operation on a handle whose tween is gone (killed, finished and discarded, its
// target destroyed, or its player ended) does nothing, so handles may be kept freely.
//
// A tween starts playing when it is made and advances once per frame, after LateUpdate, by the
// frame's time; its start value is read from its target when its delay is over, unless From
// gave one. When it finishes it sets its end value, runs its completion callback and is
// discarded, unless SetAutoKill(false) keeps it (finished, still valid) for a later Restart,
// Rewind or Kill. A tween whose target is destroyed is discarded silently at its next step.
class Tween {
public:
    Tween() = default;

    // The tween exists: playing, paused, or finished and kept.
    bool IsActive() const;
    // Active, not paused and not finished.
    bool IsPlaying() const;
    // Finished and kept (SetAutoKill(false)).
    bool IsComplete() const;

    // Discards the tween. With `complete` it first jumps to its end and runs its callback,
    // unless it had already finished.
    void Kill(bool complete = false);
    // Jumps to the end value (the last loop's end) and runs the completion callback. Does
    // nothing on a finished tween.
    void Complete();
    // Plays again from the start value, delay included.
    void Restart();
    // Goes back to the start value and pauses; Play then runs it from the beginning.
    void Rewind();
    void Pause();
    // Resumes a paused tween; a finished one stays finished.
    void Play();

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    // `count` plays in all (0 counts as 1); -1 (any negative count) loops without end.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    Tween& SetAutoKill(bool value);
    // Rounds every value it sets to a whole number (pixel positions).
    Tween& SetSnapping(bool value);
    // Ties the tween to an object: once it is destroyed, the tween is discarded silently.
    Tween& SetTarget(Object& owner);
    Tween& OnComplete(std::function<void()> callback);
    // Runs after every step that set a value.
    Tween& OnUpdate(std::function<void()> callback);
    // Starts from this value instead of the target's value, and sets it on the target at once.
    // The value must have as many components as the tween's (float, Vec2, Vec3 or Color).
    Tween& From(float value);
    Tween& From(Vec2 value);
    Tween& From(Vec3 value);
    Tween& From(Color value);

    friend bool operator==(const Tween& a, const Tween& b) {
        return a.index_ == b.index_ && a.generation_ == b.generation_ &&
               !a.manager_.owner_before(b.manager_) && !b.manager_.owner_before(a.manager_);
    }

private:
    friend class TweenManager;
    Tween(std::weak_ptr<TweenManager*> manager, uint32_t index, uint32_t generation)
        : manager_(std::move(manager)), index_(index), generation_(generation) {}
    TweenManager* manager() const;
    Tween& FromValues(const float* values, int count);

    std::weak_ptr<TweenManager*> manager_;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace orrin::platform
