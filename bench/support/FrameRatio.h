#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "support/CaptureRoom.h"

namespace orrin::bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// The aim swings between two points inside the room, far enough apart to move every frame.
inline void SwingAim(CaptureRoom& room, int i) {
    room.LookDownAt(i % 2 == 0 ? 0.5f : -0.5f, 0.25f);
}

// What `work` after each frame costs against the frame itself: frames and work side by side in
// batches, the work right after its frame, compared by their fastest batches so load from other
// processes lands on both sides alike.
template <class Work>
double RatioToFrame(CaptureRoom& room, Work work) {
    constexpr int kBatches = 60;
    constexpr int kPerBatch = 10;
    double fastestFrames = 1e9;
    double fastestWork = 1e9;
    int step = 0;
    for (int batch = 0; batch < kBatches; ++batch) {
        double frames = 0.0;
        double worked = 0.0;
        for (int i = 0; i < kPerBatch; ++i) {
            SwingAim(room, step++);
            const auto frameStart = Clock::now();
            room.Frame();
            const auto workStart = Clock::now();
            work();
            const auto end = Clock::now();
            frames += Seconds(frameStart, workStart);
            worked += Seconds(workStart, end);
        }
        fastestFrames = std::min(fastestFrames, frames);
        fastestWork = std::min(fastestWork, worked);
    }
    return fastestWork / fastestFrames;
}

// The anchor of a benchmark of work after each frame: the frames alone, the aim swinging.
inline void TimeFrames(benchmark::State& state, CaptureRoom& room) {
    int step = 0;
    for (auto _ : state) {
        SwingAim(room, step++);
        const auto start = Clock::now();
        room.Frame();
        state.SetIterationTime(Seconds(start, Clock::now()));
    }
}

}  // namespace orrin::bench
