// A component lookup against reading a pointer kept in a member: what GetComponent<T> costs
// over holding on to the answer. The lookup asks for a text; the argument is its place among the
// object's components: 1 alone, 2 an interface label as the scenes make them (a rect transform,
// then the text), 4 behind a rect transform, an image and a canvas group.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/BenchEngine.h"

namespace orrin::bench {
namespace {

using platform::SceneObject;
using platform::Text;

// What code that kept the answer holds instead.
struct Holder {
    Text* text = nullptr;
};

struct Label {
    BenchEngine engine;
    SceneObject& object = engine.player.activeScene()->CreateObject("Label");
    explicit Label(int64_t place) {
        if (place > 1) {
            object.AddComponent<platform::RectTransform>();
        }
        if (place > 2) {
            object.AddComponent<platform::Image>();
            object.AddComponent<platform::CanvasGroup>();
        }
        object.AddComponent<Text>();
    }
};

Text* Lookup(SceneObject* object) {
    benchmark::DoNotOptimize(object);
    return object->GetComponent<Text>();
}

Text* Read(Holder* holder) {
    benchmark::DoNotOptimize(holder);
    return holder->text;
}

// The lookup against the read, measured side by side in alternating batches and compared by
// their fastest batches, so load from other processes lands on both sides alike.
double RatioToAnchor(SceneObject& object, Holder& holder) {
    using Clock = std::chrono::steady_clock;
    constexpr int kBatches = 200;
    constexpr int kPerBatch = 10000;
    double fastestLookup = 1e9;
    double fastestRead = 1e9;
    for (int batch = 0; batch < kBatches; ++batch) {
        const auto readStart = Clock::now();
        for (int i = 0; i < kPerBatch; ++i) {
            benchmark::DoNotOptimize(Read(&holder));
        }
        const auto lookupStart = Clock::now();
        for (int i = 0; i < kPerBatch; ++i) {
            benchmark::DoNotOptimize(Lookup(&object));
        }
        const auto end = Clock::now();
        fastestRead =
            std::min(fastestRead, std::chrono::duration<double>(lookupStart - readStart).count());
        fastestLookup =
            std::min(fastestLookup, std::chrono::duration<double>(end - lookupStart).count());
    }
    return fastestLookup / fastestRead;
}

void BM_GetComponent(benchmark::State& state) {
    Label label(state.range(0));
    Holder holder{label.object.GetComponent<Text>()};
    if (holder.text == nullptr) {
        state.SkipWithError("the label has no text");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(Lookup(&label.object));
    }
    state.counters["ratio_to_anchor"] = benchmark::Counter(RatioToAnchor(label.object, holder));
}
BENCHMARK(BM_GetComponent)->Arg(1)->Arg(2)->Arg(4);

// The anchor: the same answer read from a member.
void BM_GetComponent_Anchor(benchmark::State& state) {
    Label label(1);
    Holder holder{label.object.GetComponent<Text>()};
    for (auto _ : state) {
        benchmark::DoNotOptimize(Read(&holder));
    }
}
BENCHMARK(BM_GetComponent_Anchor);

}  // namespace
}  // namespace orrin::bench
