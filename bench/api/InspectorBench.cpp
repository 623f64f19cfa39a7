// The "ui" snapshot of the corner step with 40 corners, against one frame of that same state:
// what a tool reading the visible interface after every frame adds to the frame. Each snapshot
// follows a frame, as in the simulator, so whatever the frame changed is in it.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string_view>

#include "support/AllocationCounter.h"
#include "support/CaptureRoom.h"
#include "support/FrameRatio.h"

namespace orrin::bench {
namespace {

void BM_InspectUi(benchmark::State& state) {
    CaptureRoom room;
    for (int warm = 0; warm < 10; ++warm) {
        SwingAim(room, warm);
        room.Frame();
    }
    const std::string_view first = room.Inspect("ui");
    if (first.find("\"ui\"") == std::string_view::npos) {
        state.SkipWithError("the module gave no ui snapshot");
        return;
    }
    const auto bytes = static_cast<double>(first.size());
    const uint64_t allocationsBefore = AllocationCount();
    int step = 0;
    for (auto _ : state) {
        SwingAim(room, step++);
        room.Frame();
        const auto start = Clock::now();
        benchmark::DoNotOptimize(room.Inspect("ui").data());
        state.SetIterationTime(Seconds(start, Clock::now()));
    }
    const uint64_t allocations = AllocationCount() - allocationsBefore;
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["ui_bytes"] = benchmark::Counter(bytes);
    state.counters["allocs_per_frame_and_snapshot"] =
        benchmark::Counter(static_cast<double>(allocations) / iterations);
    state.counters["ratio_to_anchor"] = benchmark::Counter(
        RatioToFrame(room, [&] { benchmark::DoNotOptimize(room.Inspect("ui").data()); }));
}
BENCHMARK(BM_InspectUi)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The anchor: the frame each snapshot follows.
void BM_InspectUi_Anchor(benchmark::State& state) {
    CaptureRoom room;
    for (int warm = 0; warm < 10; ++warm) {
        SwingAim(room, warm);
        room.Frame();
    }
    TimeFrames(state, room);
}
BENCHMARK(BM_InspectUi_Anchor)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orrin::bench
