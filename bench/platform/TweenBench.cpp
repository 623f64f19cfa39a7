// One frame of the engine with 200 running tweens (endless back-and-forth loops with the
// overshooting OutBack curve, half of them fading canvas groups, half driving plain floats)
// against the bare cost of what they compute: the same 200 loop clocks and easings written
// into an array of floats.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/host/HostBridge.h"
#include "platform/runtime/Player.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "support/AllocationCounter.h"
#include "support/BenchEngine.h"

namespace orrin::bench {
namespace {

using platform::Player;

constexpr int kTweens = 200;
constexpr float kFrame = 1.0f / 60.0f;

// Durations spread so the loops do not turn round on the same frame.
float DurationOf(int i) {
    return 0.5f + 0.01f * static_cast<float>(i);
}

using Engine = BenchEngine;

void BM_Tweens200(benchmark::State& state) {
    Engine engine;
    std::vector<float> values(kTweens / 2, 0.0f);
    for (int i = 0; i < kTweens; ++i) {
        platform::Tween tween;
        if (i % 2 == 0) {
            auto& group = engine.player.activeScene()
                              ->CreateObject("group")
                              .AddComponent<platform::CanvasGroup>();
            tween = platform::Tweens::Fade(group, 0.0f, DurationOf(i));
        } else {
            float* value = &values[static_cast<size_t>(i / 2)];
            tween = platform::Tweens::To([value] { return *value; },
                                         [value](float v) { *value = v; }, 1.0f, DurationOf(i));
        }
        tween.SetEase(platform::Ease::OutBack).SetLoops(-1, platform::LoopType::Yoyo);
    }
    for (int warm = 0; warm < 3; ++warm) {
        engine.player.RunFrame(kFrame);
    }
    const uint64_t allocationsBefore = AllocationCount();
    for (auto _ : state) {
        engine.player.RunFrame(kFrame);
    }
    const uint64_t allocations = AllocationCount() - allocationsBefore;
    benchmark::DoNotOptimize(values.data());
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Tweens200);

// The anchor: each tween's loop clock, direction and eased value, in plain arrays.
void BM_Tweens200_Anchor(benchmark::State& state) {
    std::vector<float> duration(kTweens);
    std::vector<float> elapsed(kTweens, 0.0f);
    std::vector<char> backwards(kTweens, 0);
    std::vector<float> values(kTweens, 0.0f);
    for (int i = 0; i < kTweens; ++i) {
        duration[static_cast<size_t>(i)] = DurationOf(i);
    }
    for (auto _ : state) {
        for (size_t i = 0; i < kTweens; ++i) {
            elapsed[i] += kFrame;
            if (elapsed[i] >= duration[i]) {
                elapsed[i] -= duration[i];
                backwards[i] = !backwards[i];
            }
            float share = elapsed[i] / duration[i];
            if (backwards[i]) {
                share = 1.0f - share;
            }
            values[i] = platform::Easing::Evaluate(platform::Ease::OutBack, share);
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_Tweens200_Anchor);

}  // namespace
}  // namespace orrin::bench
