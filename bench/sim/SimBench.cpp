// A whole simulated capture of the default room, against the wall clock: the simulated seconds
// per wall second (the simulator is meant to run at least 333 times faster than the user) and
// the frames per second, module and simulator together. A circle-mode capture, whose frames carry
// CPU images and corner frames, and a depth-mode capture, whose device classifies planes and may
// ray cast a depth image each frame, are measured against a hand capture of the same run.

#include <benchmark/benchmark.h>

#include <string>

#include "sim/RoomFile.h"
#include "sim/Simulation.h"

namespace orrin::bench {
namespace {

constexpr double kTargetRealTimeRatio = 333.0;

void BM_SimDefaultRoom(benchmark::State& state) {
    sim::SimOptions options;
    std::string error;
    if (!sim::RoomFile::BuiltIn("default", options.room, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    options.noise = sim::NoiseLevel::Default;
    double simulated = 0.0;
    double wall = 0.0;
    double frames = 0.0;
    for (auto _ : state) {
        const sim::SimResult result = sim::Simulation(options).Run();
        if (!result.handedOver) {
            state.SkipWithError(("the capture did not finish: " + result.failure).c_str());
            return;
        }
        simulated += result.simulatedSeconds;
        wall += result.wallSeconds;
        frames += static_cast<double>(result.frames);
    }
    state.counters["sim_per_wall"] = benchmark::Counter(simulated / wall);
    state.counters["target_ratio"] = benchmark::Counter(simulated / wall / kTargetRealTimeRatio);
    state.counters["frames_per_s"] = benchmark::Counter(frames / wall);
}
// A few whole captures are enough: each is thousands of frames.
BENCHMARK(BM_SimDefaultRoom)->Iterations(3)->Unit(benchmark::kMillisecond);

// Circle mode with CPU images of 640x480 (arg 0) or 1920x1440 (arg 1): wall seconds per
// simulated second against a hand capture run beside it in each iteration (the anchor).
void BM_SimCircleDefaultRoom(benchmark::State& state) {
    sim::SimOptions hand;
    std::string error;
    if (!sim::RoomFile::BuiltIn("default", hand.room, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    hand.noise = sim::NoiseLevel::Default;
    sim::SimOptions circle = hand;
    circle.mode = sim::CaptureMode::Circle;
    if (state.range(0) == 1) {
        circle.cameraImageWidth = 1920;
        circle.cameraImageHeight = 1440;
    }
    double handCost = 0.0;
    double circleCost = 0.0;
    double simulated = 0.0;
    double wall = 0.0;
    for (auto _ : state) {
        const sim::SimResult anchor = sim::Simulation(hand).Run();
        const sim::SimResult result = sim::Simulation(circle).Run();
        if (!anchor.handedOver || !result.handedOver) {
            state.SkipWithError(("the capture did not finish: " +
                                 (result.handedOver ? anchor.failure : result.failure))
                                    .c_str());
            return;
        }
        handCost += anchor.wallSeconds / anchor.simulatedSeconds;
        circleCost += result.wallSeconds / result.simulatedSeconds;
        simulated += result.simulatedSeconds;
        wall += result.wallSeconds;
    }
    state.counters["sim_per_wall"] = benchmark::Counter(simulated / wall);
    state.counters["vs_hand"] = benchmark::Counter(circleCost / handCost);
}
BENCHMARK(BM_SimCircleDefaultRoom)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

// Depth mode with depth images only when the module asks (arg 0) or with every frame (arg 1):
// wall seconds per simulated second against a hand capture run beside it (the anchor).
void BM_SimDepthDefaultRoom(benchmark::State& state) {
    sim::SimOptions hand;
    std::string error;
    if (!sim::RoomFile::BuiltIn("default", hand.room, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    hand.noise = sim::NoiseLevel::Default;
    sim::SimOptions depth = hand;
    depth.mode = sim::CaptureMode::Depth;
    depth.depthEveryFrame = state.range(0) == 1;
    double handCost = 0.0;
    double depthCost = 0.0;
    double simulated = 0.0;
    double wall = 0.0;
    for (auto _ : state) {
        const sim::SimResult anchor = sim::Simulation(hand).Run();
        const sim::SimResult result = sim::Simulation(depth).Run();
        if (!anchor.handedOver || !result.handedOver) {
            state.SkipWithError(("the capture did not finish: " +
                                 (result.handedOver ? anchor.failure : result.failure))
                                    .c_str());
            return;
        }
        handCost += anchor.wallSeconds / anchor.simulatedSeconds;
        depthCost += result.wallSeconds / result.simulatedSeconds;
        simulated += result.simulatedSeconds;
        wall += result.wallSeconds;
    }
    state.counters["sim_per_wall"] = benchmark::Counter(simulated / wall);
    state.counters["vs_hand"] = benchmark::Counter(depthCost / handCost);
}
BENCHMARK(BM_SimDepthDefaultRoom)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orrin::bench
