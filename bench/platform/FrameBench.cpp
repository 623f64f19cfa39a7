// One frame of the engine against the bare cost of what it has to do: the per-frame hooks of
// 1,000 components, and 1,000 coroutines resumed after NextFrame.

#include <benchmark/benchmark.h>

#include <coroutine>
#include <memory>
#include <vector>

#include "platform/host/HostBridge.h"
#include "platform/runtime/Player.h"
#include "platform/runtime/Task.h"
#include "platform/scene/SceneObject.h"
#include "support/AllocationCounter.h"
#include "support/BenchEngine.h"
#include "support/PlainHooks.h"

namespace orrin::bench {
namespace {

using platform::Component;
using platform::Player;

// Times whole engine frames under two loads, many component hooks and many waiting coroutines, and
// pairs each with a loop that does only the calls or resumes. Both sides of a pair use this one
// count, so their times compare directly. The engine cases run frames before they read the
// allocation counter, which keeps first-frame work out of the per-frame figure. The anchors run
// without an engine and clobber memory after each pass so that the compiler keeps the work.
constexpr int kObjects = 1000;

class EmptyHook : public Component {
protected:
    void Update() override {}
};

using Engine = BenchEngine;

void BM_FrameHooks(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < kObjects; ++i) {
        engine.player.activeScene()->CreateObject("object").AddComponent<EmptyHook>();
    }
    for (int warm = 0; warm < 3; ++warm) {
        engine.player.RunFrame(1.0f / 60.0f);
    }
    const uint64_t allocationsBefore = AllocationCount();
    for (auto _ : state) {
        engine.player.RunFrame(1.0f / 60.0f);
    }
    const uint64_t allocations = AllocationCount() - allocationsBefore;
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FrameHooks);

// The anchor: the same 1,000 virtual calls through a plain array of pointers.
void BM_FrameHooks_Anchor(benchmark::State& state) {
    // Owns the hooks while the timed loop walks the raw pointers below, so it must stay alive and
    // unchanged in size of ownership until that loop ends.
    std::vector<std::unique_ptr<PlainHook>> owned;
    std::vector<PlainHook*> hooks;
    for (int i = 0; i < kObjects; ++i) {
        owned.push_back(MakeEmptyPlainHook());
        hooks.push_back(owned.back().get());
    }
    for (auto _ : state) {
        for (PlainHook* hook : hooks) {
            hook->Update();
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FrameHooks_Anchor);

platform::Task WaitFramesForever() {
    for (;;) {
        co_await platform::NextFrame();
    }
}

void BM_CoroutineWaits(benchmark::State& state) {
    Engine engine;
    // One component owns all the coroutines, so the object count does not grow with them and the
    // load is the waits alone.
    Component& owner = engine.player.activeScene()->CreateObject("owner").AddComponent<EmptyHook>();
    owner.SetEnabled(false);  // only the coroutines run per frame
    for (int i = 0; i < kObjects; ++i) {
        owner.StartCoroutine(WaitFramesForever());
    }
    // Runs before the counter is read, so what the first frame after the starts allocates is left
    // out.
    engine.player.RunFrame(1.0f / 60.0f);
    const uint64_t allocationsBefore = AllocationCount();
    for (auto _ : state) {
        engine.player.RunFrame(1.0f / 60.0f);
    }
    const uint64_t allocations = AllocationCount() - allocationsBefore;
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_CoroutineWaits);

// The anchor: resuming 1,000 bare coroutine handles that suspend straight away again.
struct Bare {
    struct promise_type {
        Bare get_return_object() {
            return Bare{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        // Starts suspended, so creating a handle runs none of the body; the first timed pass
        // enters it and later passes continue from the co_await.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    // Bare has no destructor, so the coroutine frame outlives the temporary it came in and whoever
    // takes the handle must destroy it.
    std::coroutine_handle<promise_type> handle;
};

Bare SuspendForever() {
    for (;;) {
        co_await std::suspend_always{};
    }
}

void BM_CoroutineWaits_Anchor(benchmark::State& state) {
    std::vector<std::coroutine_handle<Bare::promise_type>> handles;
    for (int i = 0; i < kObjects; ++i) {
        handles.push_back(SuspendForever().handle);
    }
    for (auto _ : state) {
        for (auto handle : handles) {
            // Each resume runs once round the endless loop and suspends again, so the handle is
            // never done and can be resumed on the next pass.
            handle.resume();
        }
        benchmark::ClobberMemory();
    }
    for (auto handle : handles) {
        // The coroutines never finish by themselves. Destroying them is valid here because each is
        // suspended, and it falls outside the timing.
        handle.destroy();
    }
}
BENCHMARK(BM_CoroutineWaits_Anchor);

}  // namespace
}  // namespace orrin::bench
