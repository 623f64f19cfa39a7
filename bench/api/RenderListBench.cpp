// The render list of the corner step with 40 corners, made after each frame as a host drawing
// natively would, against the 16.7 ms of a frame at 60 Hz and against the frame it follows.
// Steady state: the aim swings between two points, so poles and walls move but no mesh or
// texture changes.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>

#include "orrin/orrin.h"
#include "support/AllocationCounter.h"
#include "support/CaptureRoom.h"
#include "support/FrameRatio.h"

namespace orrin::bench {
namespace {

constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

const orrin_render_list* Render(CaptureRoom& room) {
    const orrin_render_list* list = nullptr;
    orrin_render(room.module(), &list);
    return list;
}

// What a host reads of the list: its arrays, and the mesh and texture data apart.
struct ListBytes {
    double total = 0.0;
    double data = 0.0;
};

ListBytes BytesOf(const orrin_render_list& list) {
    ListBytes bytes;
    for (int i = 0; i < list.mesh_count; ++i) {
        const orrin_render_mesh& mesh = list.meshes[i];
        bytes.data += static_cast<double>(mesh.vertex_count) * 8.0 * sizeof(float) +
                      static_cast<double>(mesh.index_count) * sizeof(int32_t);
    }
    for (int i = 0; i < list.texture_count; ++i) {
        bytes.data += static_cast<double>(list.textures[i].byte_count);
    }
    double points = 0.0;
    for (int i = 0; i < list.line_count; ++i) {
        points += 3.0 * list.lines[i].point_count;
    }
    for (int i = 0; i < list.particles_count; ++i) {
        points += 3.0 * list.particles[i].point_count;
    }
    for (int i = 0; i < list.element_count; ++i) {
        points += 2.0 * list.elements[i].line_point_count;
    }
    bytes.total = sizeof(orrin_render_list) + bytes.data + points * sizeof(float) +
                  list.camera_count * sizeof(orrin_render_camera) +
                  list.item_count * sizeof(orrin_render_item) +
                  list.line_count * sizeof(orrin_render_line) +
                  list.particles_count * sizeof(orrin_render_particles) +
                  list.label_count * sizeof(orrin_render_label) +
                  list.mesh_count * sizeof(orrin_render_mesh) +
                  list.texture_count * sizeof(orrin_render_texture) +
                  list.element_count * sizeof(orrin_render_element) +
                  (list.released_mesh_count + list.released_texture_count) * sizeof(int32_t);
    return bytes;
}

void WarmUp(CaptureRoom& room) {
    for (int warm = 0; warm < 10; ++warm) {
        SwingAim(room, warm);
        room.Frame();
        Render(room);
    }
}

void BM_RenderList40(benchmark::State& state) {
    CaptureRoom room;
    WarmUp(room);
    const orrin_render_list* first = Render(room);
    if (first == nullptr || first->item_count < kCorners) {
        state.SkipWithError("the module drew fewer items than corners");
        return;
    }
    const uint64_t allocationsBefore = AllocationCount();
    double seconds = 0.0;
    ListBytes bytes;
    int step = 0;
    for (auto _ : state) {
        SwingAim(room, step++);
        room.Frame();
        const auto start = Clock::now();
        const orrin_render_list* list = Render(room);
        const double elapsed = Seconds(start, Clock::now());
        state.SetIterationTime(elapsed);
        seconds += elapsed;
        const ListBytes these = BytesOf(*list);
        bytes.total = std::max(bytes.total, these.total);
        bytes.data = std::max(bytes.data, these.data);
    }
    const uint64_t allocations = AllocationCount() - allocationsBefore;
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["items"] = benchmark::Counter(first->item_count);
    state.counters["elements"] = benchmark::Counter(first->element_count);
    state.counters["list_bytes_per_frame"] = benchmark::Counter(bytes.total);
    state.counters["mesh_texture_bytes_per_frame"] = benchmark::Counter(bytes.data);
    state.counters["allocs_per_frame_and_list"] =
        benchmark::Counter(static_cast<double>(allocations) / iterations);
    state.counters["ratio_to_budget"] =
        benchmark::Counter(seconds / iterations / kFrameBudgetSeconds);
    state.counters["ratio_to_anchor"] =
        benchmark::Counter(RatioToFrame(room, [&] { benchmark::DoNotOptimize(Render(room)); }));
}
BENCHMARK(BM_RenderList40)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The anchor: the frame each list follows.
void BM_RenderList40_Anchor(benchmark::State& state) {
    CaptureRoom room;
    WarmUp(room);
    TimeFrames(state, room);
}
BENCHMARK(BM_RenderList40_Anchor)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orrin::bench
