// The "ui" snapshot of the corner step with 40 corners, against one frame of that same state:
// what a tool reading the visible interface after every frame adds to the frame. Each snapshot
// follows a frame, as in the simulator, so whatever the frame changed is in it.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string_view>

#include "support/AllocationCounter.h"
#include "support/CaptureRoom.h"

namespace orrin::bench {
namespace {

using Clock = std::chrono::steady_clock;

// The aim swings between two points inside the room, far enough apart to move every frame.
void Step(CaptureRoom& room, int i) {
    room.LookDownAt(i % 2 == 0 ? 0.5f : -0.5f, 0.25f);
}

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// Frames and snapshots side by side in batches, each snapshot right after its frame, compared
// by their fastest batches so load from other processes lands on both sides alike.
double RatioToFrame(CaptureRoom& room) {
    constexpr int kBatches = 60;
    constexpr int kPerBatch = 10;
    double fastestFrames = 1e9;
    double fastestSnapshots = 1e9;
    int step = 0;
    for (int batch = 0; batch < kBatches; ++batch) {
        double frames = 0.0;
        double snapshots = 0.0;
        for (int i = 0; i < kPerBatch; ++i) {
            Step(room, step++);
            const auto frameStart = Clock::now();
            room.Frame();
            const auto snapshotStart = Clock::now();
            benchmark::DoNotOptimize(room.Inspect("ui").data());
            const auto end = Clock::now();
            frames += Seconds(frameStart, snapshotStart);
            snapshots += Seconds(snapshotStart, end);
        }
        fastestFrames = std::min(fastestFrames, frames);
        fastestSnapshots = std::min(fastestSnapshots, snapshots);
    }
    return fastestSnapshots / fastestFrames;
}

void BM_InspectUi(benchmark::State& state) {
    CaptureRoom room;
    for (int warm = 0; warm < 10; ++warm) {
        Step(room, warm);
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
        Step(room, step++);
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
    state.counters["ratio_to_anchor"] = benchmark::Counter(RatioToFrame(room));
}
BENCHMARK(BM_InspectUi)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The anchor: the frame each snapshot follows.
void BM_InspectUi_Anchor(benchmark::State& state) {
    CaptureRoom room;
    for (int warm = 0; warm < 10; ++warm) {
        Step(room, warm);
        room.Frame();
    }
    int step = 0;
    for (auto _ : state) {
        Step(room, step++);
        const auto start = Clock::now();
        room.Frame();
        state.SetIterationTime(Seconds(start, Clock::now()));
    }
}
BENCHMARK(BM_InspectUi_Anchor)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orrin::bench
