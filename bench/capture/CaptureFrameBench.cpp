// Whole frames of the AR capture with a room of 40 corners, against the 60 Hz frame budget:
// the aim following a moving camera in the corner step, the same in circle mode with the
// recogniser's reports coming in, and the height raycast against 40 walls.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "actors/DetectedCornerActor.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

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

// As BM_FrameCorners40 swings it, but tilted forward rather than straight down and turning a
// little as a hand does: circle mode warns a camera pitched steeply down that it stands too
// close to a wall, and shows its ready-to-go help to a camera held still. A user looking round
// the room gets neither.
void SwingAimForCircle(CaptureRoom& room, int i) {
    const bool left = i % 2 == 0;
    room.SetCamera(left ? 0.5f : -0.5f, 0.0f, -0.45f,
                   platform::Quat::Euler(60.0f, left ? 2.0f : -2.0f, 0.0f));
}

void BM_FrameCorners40(benchmark::State& state) {
    CaptureRoom room;
    // The aim swings between two points inside the room, far enough apart to move every frame.
    MeasureFrames(state, room,
                  [&room](int i) { room.LookDownAt(i % 2 == 0 ? 0.5f : -0.5f, 0.25f); });
}
BENCHMARK(BM_FrameCorners40);

// A recogniser report of one corner at (0.5, 0.3) of the screen, two intersection points and
// 4,000 edge points, as a recogniser sends one every two seconds.
std::string CircleReport() {
    std::string text =
        R"({"Type":5,"ListCorners":[{"x":0.5,"y":0.3,"z":0.91}],)"
        R"("ListCornerIntersections":[{"x":0.45,"y":0.3},{"x":0.55,"y":0.32}],"ListPointClouds":[)";
    for (int i = 0; i < 4000; ++i) {
        text += i == 0 ? "" : ",";
        text += R"({"x":0.)" + std::to_string(1000 + i % 8000) + R"(,"y":0.)" +
                std::to_string(2000 + (i * 7) % 7000) + R"(,"z":0.5})";
    }
    text += R"(],"ContextAwarenessClassification":"corner"})";
    return text;
}

// The corner step in circle mode: the aim swings as in BM_FrameCorners40 while a detected corner
// stands in view, off the aim (so no countdown adds it), and every 120th frame (two seconds) a
// report arrives before the frame. The ratio counts the reports' handling with the frames; the
// allocations are counted apart for the frames between reports and for the report frames.
void BM_FrameCircle40(benchmark::State& state) {
    CaptureRoom room(/*circleMode=*/true);
    const std::string report = CircleReport();
    // The copy of the AR camera the recogniser's picture was taken with, fixed here: each
    // report then proposes the same floor point, as a still corner seen again would.
    room.LookDownAt(0.0f, 0.25f);
    room.Frame();
    room.Inside([] {
        ArManager& arManager = *ArManager::Instance();
        if (!arManager.CornerDetectionCamera) {
            platform::SceneObject& object =
                arManager.gameObject().scene().CreateObject("CornerDetectionCamera");
            arManager.CornerDetectionCamera = &object.AddComponent<platform::Camera>();
        }
        arManager.CornerDetectionCamera->CopyFrom(*arManager.ArCamera);
        arManager.CornerDetectionCamera->SetCullingMask(0);
    });
    constexpr int kFramesPerReport = 120;
    const auto deliver = [&] {
        orrin_send_message(room.module(), "ArNativeMessageReceiver", "OnNativeMessageReceived",
                           report.c_str());
    };
    for (int warm = 0; warm < 2 * kFramesPerReport; ++warm) {
        SwingAimForCircle(room, warm);
        if (warm % kFramesPerReport == 0) {
            deliver();
        }
        room.Frame();
    }
    // The report must have put its corner on the floor, off the aim, or this measures less.
    bool inView = false;
    room.Inside([&] {
        for (const auto& corner : ArManager::Instance()->listCurrentDetectedCorners) {
            inView = inView || (corner && !corner->IsClosingCorner);
        }
    });
    if (!inView || room.Inspect("capture").find("\"state\":\"Corners\"") == std::string::npos) {
        state.SkipWithError("no detected corner in view in the corner step");
        return;
    }
    double seconds = 0.0;
    uint64_t betweenAllocations = 0;
    uint64_t reportAllocations = 0;
    int64_t betweenFrames = 0;
    int64_t reports = 0;
    int iteration = 0;
    for (auto _ : state) {
        SwingAimForCircle(room, iteration);
        const bool due = iteration++ % kFramesPerReport == 0;
        const uint64_t allocationsBefore = AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        if (due) {
            deliver();
        }
        room.Frame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const uint64_t allocations = AllocationCount() - allocationsBefore;
        if (due) {
            reportAllocations += allocations;
            ++reports;
        } else {
            betweenAllocations += allocations;
            ++betweenFrames;
        }
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["budget_ratio"] = benchmark::Counter(seconds / frames / kFrameBudgetSeconds);
    state.counters["allocs_per_frame_between_reports"] = benchmark::Counter(
        betweenFrames > 0 ? static_cast<double>(betweenAllocations) / betweenFrames : 0.0);
    state.counters["allocs_per_report_frame"] =
        benchmark::Counter(reports > 0 ? static_cast<double>(reportAllocations) / reports : 0.0);
    if (betweenAllocations != 0) {
        state.SkipWithError("frames between reports allocated");
    }
}
BENCHMARK(BM_FrameCircle40);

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
