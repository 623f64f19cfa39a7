// One raycast against 500 box colliders, against the bare cost of the same test: a slab test over
// a plain array of the 500 boxes with their world-space data worked out in advance.
//
// The boxes sit on a 25 x 20 grid under a room object, every third one turned and tilted, on
// three layers of which the mask selects two (about half of the boxes). The ray runs diagonally
// through the grid, so it crosses many boxes and hits several.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/host/HostBridge.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quat.h"
#include "platform/math/Ray.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/runtime/Player.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneObject.h"
#include "support/BenchEngine.h"

namespace orrin::bench {
namespace {

using platform::Layers;
using platform::Matrix4x4;
using platform::Quat;
using platform::Ray;
using platform::Vec3;

constexpr int kColumns = 25;
constexpr int kRows = 20;
constexpr int kMaskedLayer = 8;
constexpr int kOtherLayer = 9;
constexpr uint32_t kMask = Layers::Mask(kMaskedLayer);

struct BoxLayout {
    Vec3 position;
    Quat rotation;
    Vec3 size;
    int layer;
    bool turned;
};

std::vector<BoxLayout> Grid() {
    std::vector<BoxLayout> boxes;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const int i = row * kColumns + column;
            BoxLayout box;
            box.position = {static_cast<float>(column) * 2.0f, static_cast<float>(i % 3) * 0.3f,
                            static_cast<float>(row) * 2.0f};
            box.turned = i % 3 == 0;
            box.rotation = box.turned ? Quat::Euler(static_cast<float>(i % 7) * 5.0f,
                                                    static_cast<float>(i * 17 % 360), 0.0f)
                                      : Quat::identity();
            box.size = {0.6f + static_cast<float>(i % 5) * 0.1f, 1.0f, 0.5f};
            // Half on the masked layer, the rest split between two others.
            box.layer = i % 2 == 0 ? kMaskedLayer : (i % 4 == 1 ? kOtherLayer : Layers::kDefault);
            boxes.push_back(box);
        }
    }
    return boxes;
}

const Ray& BenchRay() {
    static const Ray ray({-1.0f, 0.4f, -1.5f}, {48.0f, 0.0f, 39.0f});
    return ray;
}

using Engine = BenchEngine;

void BM_Raycast500(benchmark::State& state) {
    Engine engine;
    platform::Scene& scene = *engine.player.activeScene();
    platform::SceneObject& room = scene.CreateObject("room");
    room.transform().SetPosition({0.5f, 0.0f, 0.25f});
    for (const BoxLayout& layout : Grid()) {
        platform::SceneObject& object = scene.CreateObject("box", &room.transform());
        object.transform().SetLocalPosition(layout.position);
        object.transform().SetLocalRotation(layout.rotation);
        object.SetLayer(layout.layer);
        object.AddComponent<platform::BoxCollider>().SetSize(layout.size);
    }
    const Ray& ray = BenchRay();
    platform::RaycastHit hit;
    for (auto _ : state) {
        const bool found = platform::Physics::Raycast(ray, 100.0f, kMask, hit);
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_distance"] = hit.distance;
}
BENCHMARK(BM_Raycast500);

// The anchor: world-space boxes in a plain array. Axis-aligned ones are tested as world-space
// extents directly; turned ones carry a precomputed world to local matrix and take the ray into
// their frame first, as any oriented-box test must.
struct PlainBox {
    Matrix4x4 worldToLocal;
    Vec3 min;  // local (turned) or world (axis-aligned) corners
    Vec3 max;
    int layer;
    bool turned;
};

bool Slab(const Vec3& origin, const Vec3& direction, const Vec3& min, const Vec3& max, float reach,
          float& distance) {
    float enter = 0.0f;
    float exit = reach;
    const float o[3] = {origin.x, origin.y, origin.z};
    const float d[3] = {direction.x, direction.y, direction.z};
    const float lo[3] = {min.x, min.y, min.z};
    const float hi[3] = {max.x, max.y, max.z};
    for (int axis = 0; axis < 3; ++axis) {
        if (d[axis] == 0.0f) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) {
                return false;
            }
            continue;
        }
        const float inverse = 1.0f / d[axis];
        float t0 = (lo[axis] - o[axis]) * inverse;
        float t1 = (hi[axis] - o[axis]) * inverse;
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        enter = t0 > enter ? t0 : enter;
        exit = t1 < exit ? t1 : exit;
        if (enter > exit) {
            return false;
        }
    }
    distance = enter;
    return true;
}

void BM_Raycast500_Anchor(benchmark::State& state) {
    const Matrix4x4 room = Matrix4x4::Translate({0.5f, 0.0f, 0.25f});
    std::vector<PlainBox> boxes;
    for (const BoxLayout& layout : Grid()) {
        const Matrix4x4 world =
            room * Matrix4x4::TRS(layout.position, layout.rotation, Vec3::one());
        PlainBox box;
        box.layer = layout.layer;
        box.turned = layout.turned;
        if (layout.turned) {
            box.worldToLocal = world.inverse();
            box.min = layout.size * -0.5f;
            box.max = layout.size * 0.5f;
        } else {
            const Vec3 center = world.MultiplyPoint3x4(Vec3::zero());
            box.min = center - layout.size * 0.5f;
            box.max = center + layout.size * 0.5f;
        }
        boxes.push_back(box);
    }
    const Ray& ray = BenchRay();
    float found = 0.0f;
    for (auto _ : state) {
        float nearest = 100.0f;
        int nearestIndex = -1;
        for (size_t i = 0; i < boxes.size(); ++i) {
            const PlainBox& box = boxes[i];
            if ((kMask & Layers::Mask(box.layer)) == 0) {
                continue;
            }
            float distance = 0.0f;
            const bool hit =
                box.turned ? Slab(box.worldToLocal.MultiplyPoint3x4(ray.origin),
                                  box.worldToLocal.MultiplyVector(ray.direction), box.min, box.max,
                                  nearest, distance)
                           : Slab(ray.origin, ray.direction, box.min, box.max, nearest, distance);
            if (hit && (nearestIndex < 0 || distance < nearest)) {
                nearest = distance;
                nearestIndex = static_cast<int>(i);
            }
        }
        benchmark::DoNotOptimize(nearest);
        benchmark::DoNotOptimize(nearestIndex);
        found = nearest;
    }
    state.counters["hit_distance"] = found;
}
BENCHMARK(BM_Raycast500_Anchor);

}  // namespace
}  // namespace orrin::bench
