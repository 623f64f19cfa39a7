#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/runtime/Player.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace orrin::platform {

// Every tween of one player, advanced once per frame as a frame system. It lives in the
// player's statics and registers itself on first use.
//
// Each tween has a slot, reused once the tween is discarded, in two parts: what every frame
// reads (clock, curve, values, target, setter) sits in one dense array visited in the order the
// tweens were made; the function objects (generic setters, callbacks) sit in chunks that never
// move, so a callback may safely make, kill or restart tweens while it runs. A running tween
// costs no heap allocation per frame. Discarded slots are freed at the end of the next frame
// step, never while a callback of the tween may still be running.
// A tween that is simply running (past its delay, no loop turning this frame) is stepped inline
// by the frame loop; everything else takes the full step.
class TweenManager final : public FrameSystem {
public:
    static constexpr int kMaxComponents = 4;
    // Reads the target's current value into `values` / sets it from `values`. `owner` is the
    // tween's target (nullptr for a tween without one).
    using Getter = std::function<void(Object* owner, float* values)>;
    using Setter = std::function<void(Object* owner, const float* values)>;
    // The same for a member of a live owner, as plain functions: the per-frame path of the
    // component tweens is then one direct call with no function object in between.
    using BoundGetter = void (*)(Object& owner, float* values);
    using BoundSetter = void (*)(Object& owner, const float* values);

    TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;
    ~TweenManager() override;

    static TweenManager& For(Player& player);

    // A tween of a value with `components` floats (0: a plain timer). Bad durations (negative,
    // not a number) count as 0, which finishes at the next step.
    Tween Create(Object* owner, int components, Getter getter, Setter setter,
                 const float* endValues, float duration);
    Tween CreateBound(Object& owner, int components, BoundGetter getter, BoundSetter setter,
                      const float* endValues, float duration);

    void AdvanceFrame(float deltaSeconds) override;

    // Kills every tween tied to `owner`; returns how many.
    int KillAll(const Object& owner, bool complete);
    // Tweens that exist (playing, paused or finished and kept).
    int activeCount() const;

private:
    friend class Tween;
    enum class State : uint8_t { Free, Running, Complete, Dead };

    // Aligned to a cache line, with all that a running float or Vec2 tween reads in its
    // first 64 bytes: the frame loop then touches one line per tween.
    struct alignas(64) Hot {
        // These four first and together: the frame loop tests them as one word.
        State state = State::Free;
        bool paused = false;
        bool delayDone = false;
        bool started = false;    // start values known
        bool backwards = false;  // in a backward loop of a back-and-forth tween
        bool hasOwner = false;
        bool snapping = false;
        bool hasUpdate = false;
        uint8_t components = 0;
        Ease ease = Ease::OutQuad;
        LoopType loopType = LoopType::Restart;
        bool autoKill = true;
        int32_t completedLoops = 0;  // endless tweens keep only whether it is odd
        float duration = 0.0f;
        // The share of the loop played is shareOffset + loopTime × shareScale: 0 + t / d in a
        // forward loop, 1 - t / d in a backward one (kept in step with `backwards`).
        float shareScale = 0.0f;
        float shareOffset = 0.0f;
        float loopTime = 0.0f;
        BoundSetter boundSetter = nullptr;
        Ref<Object> owner;
        // Start and end value of each component, side by side.
        float range[kMaxComponents][2] = {};
        int32_t loops = 1;  // -1: endless
        float delay = 0.0f;
        float delayElapsed = 0.0f;
        uint32_t generation = 0;

        void SetDirection(bool backward) {
            const float inverse = duration > 0.0f ? 1.0f / duration : 0.0f;
            backwards = backward;
            shareScale = backward ? -inverse : inverse;
            shareOffset = backward ? 1.0f : 0.0f;
        }
        float& start(int i) { return range[i][0]; }
        float& end(int i) { return range[i][1]; }
        void CopyStart(float* out) const {
            for (int i = 0; i < kMaxComponents; ++i) {
                out[i] = range[i][0];
            }
        }
        void CopyEnd(float* out) const {
            for (int i = 0; i < kMaxComponents; ++i) {
                out[i] = range[i][1];
            }
        }
    };
    struct Cold {
        Setter setter;
        Getter getter;
        BoundGetter boundGetter = nullptr;
        std::function<void()> onUpdate;
        std::function<void()> onComplete;
        // Bumped whenever a callback is set, so one that a callback replaced is not put back.
        uint32_t updateVersion = 0;
        uint32_t completeVersion = 0;
    };

    static constexpr uint32_t kChunkBits = 6;
    static constexpr uint32_t kChunkSize = 1u << kChunkBits;

    Cold& ColdAt(uint32_t index) { return cold_[index >> kChunkBits][index & (kChunkSize - 1)]; }
    // The live slot a handle names, or nullptr; discards the tween when its target is gone.
    // The reference is only good until the next user code runs (it may add tweens).
    Hot* Find(uint32_t index, uint32_t generation);
    uint32_t Prepare(Object* owner, int components, const float* endValues, float duration);
    uint32_t Acquire();
    void Release(uint32_t index);
    void MarkDead(Hot& slot);

    void Step(uint32_t index, float deltaSeconds);
    void Finish(uint32_t index);
    void CaptureStart(uint32_t index);
    void Apply(uint32_t index, const float* values);
    void ApplyShare(uint32_t index, float easedShare);
    static void ResetTime(Hot& slot);
    void InvokeUpdate(uint32_t index);
    void InvokeComplete(uint32_t index);
    void SetOnUpdate(uint32_t index, std::function<void()> callback);
    void SetOnComplete(uint32_t index, std::function<void()> callback);

    // Operations of the handles.
    void Kill(uint32_t index, uint32_t generation, bool complete);
    void Complete(uint32_t index, uint32_t generation);
    void Restart(uint32_t index, uint32_t generation);
    void Rewind(uint32_t index, uint32_t generation);
    void SetFrom(uint32_t index, uint32_t generation, const float* values, int count);

    std::vector<Hot> hot_;
    std::vector<std::unique_ptr<Cold[]>> cold_;
    std::vector<uint32_t> order_;  // live slots, oldest first
    std::vector<uint32_t> free_;
    bool hasDead_ = false;
    std::shared_ptr<TweenManager*> self_;
    Player* player_ = nullptr;
};

}  // namespace orrin::platform
