// Whole frames of the AR capture with a room of 40 corners, against the 60 Hz frame budget:
// the aim following a moving camera in the corner step, the same in circle mode with the
// recogniser's reports coming in, the height raycast against 40 walls, the doors-and-windows
// step with 20 items on the walls and the catalogue open, and the depth-sensor corner step
// aiming at walls among 24 wall planes.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "actors/DetectedCornerActor.h"
#include "actors/DetectedObjectActor.h"
#include "bridge/WallItem.h"
#include "depth/LidarPlaneActor.h"
#include "depth/ProcessLidarCapture.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include "platform/math/Quat.h"
#include "steps/ProcessWindoorsManager.h"
#include "support/AllocationCounter.h"
#include "support/CaptureRoom.h"
#include "support/LidarRoom.h"
#include "ui/SymbolsCatalog.h"

namespace orrin::bench {
namespace {

constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

// Runs `step` then one frame per iteration; reports the frame's share of the 60 Hz budget and
// the allocations per frame.
template <class Room, class Step>
void MeasureFrames(benchmark::State& state, Room& room, Step step) {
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

constexpr int kWindoorsItems = 20;
constexpr float kWindoorsEyeHeight = 1.0f;  // above the floor

// The middle of wall `wall` of the room (from corner `wall` to the next) and its direction.
struct WallMiddle {
    float x, z;            // on the floor plan
    float alongX, alongZ;  // unit, along the wall
};
WallMiddle MiddleOfWall(int wall) {
    constexpr float kPi = 3.14159265f;
    const float a0 = static_cast<float>(wall) * 2.0f * kPi / kCorners;
    const float a1 = static_cast<float>(wall + 1) * 2.0f * kPi / kCorners;
    const float x0 = kRoomRadius * std::cos(a0);
    const float z0 = kRoomRadius * std::sin(a0);
    const float x1 = kRoomRadius * std::cos(a1);
    const float z1 = kRoomRadius * std::sin(a1);
    const float length = std::hypot(x1 - x0, z1 - z0);
    return {(x0 + x1) * 0.5f, (z0 + z1) * 0.5f, (x1 - x0) / length, (z1 - z0) / length};
}

// Level from the room's centre at the point `offset` metres along wall `wall` from its middle.
void LookAtWall(CaptureRoom& room, int wall, float offset) {
    const WallMiddle m = MiddleOfWall(wall);
    const float x = m.x + offset * m.alongX;
    const float z = m.z + offset * m.alongZ;
    const float yaw = std::atan2(x, z) * 180.0f / 3.14159265f;
    room.SetCamera(0.0f, kFloorY + kWindoorsEyeHeight, 0.0f,
                   platform::Quat::Euler(0.0f, yaw, 0.0f));
}

// A window 0.2 m wide and 0.4 m high round the middle of wall `wall`, as the recogniser answers.
std::string WindowOnWall(int wall) {
    const WallMiddle m = MiddleOfWall(wall);
    char text[400];
    std::snprintf(text, sizeof text,
                  R"({"Type":1,"HasDetectedSomething":true,"TopX":%.5f,"TopY":%.5f,"TopZ":%.5f,)"
                  R"("BottomX":%.5f,"BottomY":%.5f,"BottomZ":%.5f,"ObjectType":"window",)"
                  R"("SubType":"catalog_window_tilt_turn"})",
                  m.x - 0.1f * m.alongX, kFloorY + kWindoorsEyeHeight + 0.2f, m.z - 0.1f * m.alongZ,
                  m.x + 0.1f * m.alongX, kFloorY + kWindoorsEyeHeight - 0.2f,
                  m.z + 0.1f * m.alongZ);
    return text;
}

// Runs `step` and a frame until no frame has allocated for 200 ms (at least `minFrames` frames,
// at most 5 s).
template <class Room, class Step>
void RunUntilQuiet(Room& room, Step step, int minFrames = 0) {
    const auto start = std::chrono::steady_clock::now();
    auto quietSince = start;
    uint64_t seen = AllocationCount();
    for (int i = 0;; ++i) {
        step(i);
        room.Frame();
        const auto now = std::chrono::steady_clock::now();
        if (const uint64_t count = AllocationCount(); count != seen) {
            seen = count;
            quietSince = now;
        }
        if (i >= minFrames && (now - quietSince > std::chrono::milliseconds(200) ||
                               now - start > std::chrono::seconds(5))) {
            return;
        }
    }
}

// The first-use flags the setup stored are saved on the engine's worker, which flushes the
// device; each save allocates on the worker and again on the main thread when it lands,
// milliseconds later, and those belong to the setup rather than to the frames measured after it.
void SettleStoredPreferences(CaptureRoom& room) {
    RunUntilQuiet(room, [&room](int i) { LookAtWall(room, 0, i % 2 == 0 ? 0.0f : 0.17f); });
}

ProcessWindoorsManager* CurrentWindoorsStep() {
    WindoorsStep* step = CaptureProcessManager::Instance()->ProcessWindoorsManager.get();
    return step != nullptr && step->IsA<ProcessWindoorsManager>()
               ? static_cast<ProcessWindoorsManager*>(step)
               : nullptr;
}

// The doors-and-windows step of the closed room with 20 windows on every other wall, each
// detected by a type-1 answer and confirmed by the user's choice; then the user points at the
// first and opens its catalogue. The aim swings between that window and the bare wall beside
// it, so the item under the aim changes every frame while the sheet stays open.
void BM_FrameWindoors20(benchmark::State& state) {
    CaptureRoom room;
    room.Inside([] {
        ArCaptureConfig& config = *ArManager::Instance()->captureConfig();
        config.IsWindoorsEnabled = true;
        config.IsUsingNativeAnimations = false;
    });
    room.CloseRoom();
    room.SetCamera(0.0f, kFloorY + 2.5f, 0.0f, platform::Quat::Euler(-5.0f, 0.0f, 0.0f));
    room.Frame();
    orrin_press(room.module(), "SetHeightButton");
    room.Frame();
    orrin_press(room.module(), "WindoorsFirstUseCloseButton");
    room.Frame();
    if (room.Inspect("capture").find("\"state\":\"Windoors\"") == std::string::npos) {
        state.SkipWithError("not in the doors-and-windows step");
        return;
    }
    const auto answer = [&room](const std::string& text) {
        orrin_send_message(room.module(), "ArNativeMessageReceiver", "OnNativeMessageReceived",
                           text.c_str());
    };
    for (int i = 0; i < kWindoorsItems; ++i) {
        const int wall = 2 * i;
        LookAtWall(room, wall, 0.0f);
        room.Frame();
        orrin_press(room.module(), "DetectWindoorButton");
        room.Frame();
        answer(WindowOnWall(wall));
        // A second with the catalogue open before choosing, as a user takes: the step's buttons
        // fade out as it opens, and must have finished fading before they fade back in.
        for (int frame = 0; frame < 60; ++frame) {
            room.Frame();
        }
        answer(R"({"Type":2,"SymbolType":"window","Subtype":"catalog_window_casement"})");
        room.Inside([] {
            if (ProcessWindoorsManager* step = CurrentWindoorsStep()) {
                step->SymbolsCatalog->Hide();
            }
        });
        room.Frame();
    }
    LookAtWall(room, 0, 0.0f);
    room.Frame();
    orrin_press(room.module(), "WindoorsOpenCatalogButton");
    room.Frame();
    size_t confirmed = 0;
    size_t items = 0;
    const auto sheetOpen = [&room] {
        bool open = false;
        room.Inside([&open] {
            const ProcessWindoorsManager* step = CurrentWindoorsStep();
            open = step != nullptr && step->SymbolsCatalog->IsShowing();
        });
        return open;
    };
    room.Inside([&] {
        if (const ProcessWindoorsManager* step = CurrentWindoorsStep()) {
            items = step->ListDetectedObjectActors.size();
            for (const auto& actor : step->ListDetectedObjectActors) {
                confirmed +=
                    actor && actor->AttachedWallItem && actor->AttachedWallItem->HasBeenConfirmed();
            }
        }
    });
    if (items != kWindoorsItems || confirmed != kWindoorsItems || !sheetOpen()) {
        state.SkipWithError(("expected 20 confirmed items and the sheet open, got " +
                             std::to_string(items) + " items, " + std::to_string(confirmed) +
                             " confirmed")
                                .c_str());
        return;
    }
    SettleStoredPreferences(room);
    MeasureFrames(state, room, [&room](int i) { LookAtWall(room, 0, i % 2 == 0 ? 0.0f : 0.17f); });
    if (!sheetOpen()) {
        state.SkipWithError("the catalogue closed while measuring");
    }
}
BENCHMARK(BM_FrameWindoors20);

// The depth-sensor corner step in wall mode: 24 wall planes tracked, 12 confirmed, the aim
// swinging between two confirmed walls so the aimed wall changes every frame. Each frame casts
// the aim against the planes and the walls' colliders and tries the aimed wall against the
// previous one.
void BM_FrameLidar24(benchmark::State& state) {
    LidarRoom room;
    // Into wall mode, and past the ceiling hint, the corners the first aims may make and the
    // saves of the preferences they stored (see SettleStoredPreferences).
    const auto swing = [&room](int i) { room.LookAtWall(i % 2 == 0 ? 0 : 2); };
    RunUntilQuiet(room, swing, 120);
    bool aimsAtConfirmedWall = false;
    room.Inside([&] {
        auto* step = static_cast<ProcessLidarCapture*>(
            CaptureProcessManager::Instance()->ProcessLidarCapture.get());
        aimsAtConfirmedWall =
            step->IsInWallMode && step->aimedWall() != nullptr && step->aimedWall()->IsConfirmed;
    });
    if (!aimsAtConfirmedWall) {
        state.SkipWithError("the step does not aim at a confirmed wall");
        return;
    }
    MeasureFrames(state, room, swing);
}
BENCHMARK(BM_FrameLidar24);

}  // namespace
}  // namespace orrin::bench
