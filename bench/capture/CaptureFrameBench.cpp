// Whole frames of the AR capture with a room of 40 corners, against the 60 Hz frame budget:
// the aim following a moving camera in the corner step, and the height raycast against 40 walls.

#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/math/Quat.h"
#include "support/AllocationCounter.h"
#include "support/CaptureRoom.h"

namespace orrin::bench {
namespace {

constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

// Runs `step` then one frame per iteration; reports the frame's share of the 60 Hz budget and
// the allocations per frame.
template <class Step>
void MeasureFrames(benchmark::State& state, CaptureRoom& room, Step step) {
    for (int warm = 0; warm < 10; ++warm) {
        step(warm);
        room.Frame();
    }
    double seconds = 0.0;
    const uint64_t allocationsBefore = AllocationCount();
    int iteration = 0;
    for (auto _ : state) {
        step(iteration++);
        const auto start = std::chrono::steady_clock::now();
        room.Frame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const uint64_t allocations = AllocationCount() - allocationsBefore;
    const auto frames = static_cast<double>(state.iterations());
    state.counters["budget_ratio"] = benchmark::Counter(seconds / frames / kFrameBudgetSeconds);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / frames);
}

void BM_FrameCorners40(benchmark::State& state) {
    CaptureRoom room;
    // The aim swings between two points inside the room, far enough apart to move every frame.
    MeasureFrames(state, room,
                  [&room](int i) { room.LookDownAt(i % 2 == 0 ? 0.5f : -0.5f, 0.25f); });
}
BENCHMARK(BM_FrameCorners40);

void BM_FrameHeight40(benchmark::State& state) {
    CaptureRoom room;
    room.CloseRoom();
    // Level from the room's centre, turning so the ray meets a different wall each frame.
    MeasureFrames(state, room, [&room](int i) {
        room.SetCamera(0.0f, kFloorY + 2.5f, 0.0f,
                       platform::Quat::Euler(-5.0f, static_cast<float>(i % 36) * 10.0f, 0.0f));
    });
}
BENCHMARK(BM_FrameHeight40);

}  // namespace
}  // namespace orrin::bench
