// The room result's JSON against the bare cost of its numbers: every float the room writes,
// printed with std::to_chars at 9 significant digits. Floats are nearly all of the work, so the
// writer's structure, escaping and float rules should cost at most twice the bare printing.
// A second room is nearly all doors, windows and ceiling objects: there the texts the items carry
// (symbols and identifiers) weigh as much as the floats, so its anchor copies them as well.

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "capture/CloseRoomData.h"
#include "capture/RoomResultJson.h"
#include "platform/host/HostBridge.h"
#include "platform/json/JsonWriter.h"
#include "platform/runtime/Player.h"
#include "platform/runtime/Random.h"
#include "support/AllocationCounter.h"

namespace orrin::bench {
namespace {

using platform::Player;
using platform::Quat;
using platform::Vec2;
using platform::Vec3;

// Builds a room of corners, wall items and planes from fixed seeds and times three ways of turning
// its floats into text: the full JSON writer, bare std::to_chars and the writer's own FormatFloat.
// The first case writes the room itself, while the other two print a flat list that Floats()
// collects from a room built the same way. That list mirrors the JSON by hand, so a float added to
// the output has to be added there too or the comparison drifts. Building the room stays outside
// the timed loops.
constexpr int kCorners = 200;
constexpr int kWallItems = 100;
constexpr int kPlanes = 50;

// Sensor coordinates use the whole float mantissa, so most need the 9-digit path.
struct Numbers {
    // The fixed seed gives each Room the same draws in the same order, so the three cases work on
    // equal coordinates. An added or moved draw shifts the values after it.
    std::mt19937 engine{20240611};
    std::uniform_real_distribution<float> metres{-6.0f, 6.0f};
    std::uniform_real_distribution<float> unit{-1.0f, 1.0f};

    // Braces evaluate left to right, so x, y and z take three consecutive draws in that order.
    Vec3 Point() { return {metres(engine), metres(engine), metres(engine)}; }
    Quat Rotation() {
        return Quat{unit(engine), unit(engine), unit(engine), unit(engine)}.normalized();
    }
};

struct Room {
    platform::NullHostBridge host;
    Player player{platform::PlayerSettings{}, host};
    Player::Scope scope{player};
    std::unique_ptr<CloseRoomData> data;

    Room() {
        platform::Random::Seed(1);
        Numbers numbers;
        std::vector<CaptureCornerAttribute> corners;
        for (int i = 0; i < kCorners; ++i) {
            // The two flags never meet on one corner: of 200 corners, 29 have the first, 29 the
            // second and 142 neither.
            corners.push_back({numbers.Point(), i % 7 == 0, i % 7 == 1});
        }
        std::vector<WallItem> items;
        const char* types[] = {"door", "window", "outlet", "heater", "double_door"};
        for (int i = 0; i < kWallItems; ++i) {
            items.emplace_back(numbers.Point(), numbers.Point(), types[i % 5], i % 3 == 0);
            if (i % 2 == 0) {
                // Half the items get a subtype, so both forms are written. Item 10 is a "door"
                // with "symbol_1" and false, since 10 % 4 is 2.
                items.back().SetSubtype("symbol_" + std::to_string(i % 9), i % 4 == 0);
            }
        }
        data =
            std::make_unique<CloseRoomData>(std::move(corners), std::move(items), 2.4837f, nullptr);
        std::vector<DataCollectionPlane> planes;
        for (int i = 0; i < kPlanes; ++i) {
            planes.push_back({numbers.Point(), numbers.Rotation(),
                              Vec2{numbers.metres(numbers.engine), numbers.metres(numbers.engine)},
                              i % 2 ? "Wall" : "Floor", i % 2 ? "Vertical" : "HorizontalUp",
                              i == 0});
        }
        data->SetListPlanes(planes);
    }

    // Every float the JSON carries, in the order written.
    std::vector<float> Floats() const {
        // Ends up with 200 * 3 floats for corners, 100 * 6 for wall items, 1 for the height and 50
        // * 12 for planes, 1801 in all.
        std::vector<float> floats;
        auto add = [&floats](const Vec3& v) { floats.insert(floats.end(), {v.x, v.y, v.z}); };
        for (const CaptureCornerAttribute& corner : data->ListCorners) {
            add(corner.Position);
        }
        for (const WallItem& item : data->ListWallItems) {
            add(item.StartCorner);
            add(item.EndCorner);
        }
        floats.push_back(data->RoomHeight);
        for (const DataCollectionPlane& plane : data->ListPlanes) {
            add(plane.Position);
            const Quat& q = plane.Rotation;
            floats.insert(floats.end(), {q.x, q.y, q.z, q.w});
            // A plane's rotation counts twice, as four quaternion components and again as the
            // angles derived from them.
            add(q.eulerAngles());
            floats.insert(floats.end(), {plane.Extents.x, plane.Extents.y});
        }
        return floats;
    }
};

// Writes the room's result over and over into one warmed writer, counting its allocations.
template <class RoomType>
void WriteRoomJson(benchmark::State& state) {
    RoomType room;
    platform::JsonWriter writer;
    Write(writer, *room.data);  // warms the writer's buffer
    const uint64_t allocationsBefore = AllocationCount();
    for (auto _ : state) {
        writer.Clear();
        Write(writer, *room.data);
        benchmark::DoNotOptimize(writer.str().data());
    }
    const uint64_t allocations = AllocationCount() - allocationsBefore;
    state.counters["bytes"] = static_cast<double>(writer.str().size());
    state.counters["allocs_per_room"] = benchmark::Counter(static_cast<double>(allocations) /
                                                           static_cast<double>(state.iterations()));
}

void BM_RoomJson(benchmark::State& state) {
    WriteRoomJson<Room>(state);
}
BENCHMARK(BM_RoomJson);

void BM_RoomJson_Anchor(benchmark::State& state) {
    // The temporary Room is gone after this statement; the list holds plain copies of the floats
    // and does not depend on it.
    const std::vector<float> floats = Room().Floats();
    // Nine significant digits need at most 15 characters with sign, point and exponent, as in
    // -1.23456789e-05, so 24 per float cannot run out.
    std::vector<char> buffer(floats.size() * 24);
    for (auto _ : state) {
        char* out = buffer.data();
        char* const end = buffer.data() + buffer.size();
        for (const float f : floats) {
            out = std::to_chars(out, end, f, std::chars_format::general, 9).ptr;
        }
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
    state.counters["floats"] = static_cast<double>(floats.size());
}
BENCHMARK(BM_RoomJson_Anchor);

// The writer's float rules alone on the same floats: what is left of BM_RoomJson once the
// structure is taken away.
void BM_RoomJson_FormatFloat(benchmark::State& state) {
    const std::vector<float> floats = Room().Floats();
    // FormatFloat is given no end pointer, so the room for each number has to be reserved here in
    // advance.
    std::vector<char> buffer(floats.size() * platform::kNumberBufferSize);
    for (auto _ : state) {
        char* out = buffer.data();
        for (const float f : floats) {
            out = platform::FormatFloat(out, f);
        }
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RoomJson_FormatFloat);

constexpr int kItemsRoomCorners = 8;
constexpr int kItemsRoomWallItems = 100;
constexpr int kItemsRoomCeilingItems = 10;

// A room of eight corners whose walls carry 100 doors, windows, outlets and heaters, each with
// the host's identifier or a fresh one, confirmed with a symbol, and ten ceiling objects.
struct ItemsRoom {
    platform::NullHostBridge host;
    Player player{platform::PlayerSettings{}, host};
    Player::Scope scope{player};
    std::unique_ptr<CloseRoomData> data;

    ItemsRoom() {
        platform::Random::Seed(2);
        Numbers numbers;
        std::vector<CaptureCornerAttribute> corners;
        for (int i = 0; i < kItemsRoomCorners; ++i) {
            corners.push_back({numbers.Point(), i == 0, i == 1});
        }
        const char* types[] = {"door", "window", "outlet", "heater", "double_door"};
        const char* symbols[] = {"catalog_door_single_swing", "catalog_window_casement",
                                 "catalog_outlet_double", "catalog_heater_convector",
                                 "catalog_door_double_swing"};
        std::vector<WallItem> items;
        for (int i = 0; i < kItemsRoomWallItems; ++i) {
            items.emplace_back(numbers.Point(), numbers.Point(), types[i % 5], i % 4 == 0);
            items.back().SetSubtype(std::string(symbols[i % 5]), true);
            if (i % 4 != 0) {
                items.back().SetGuid("host-item-" + std::to_string(100000 + i));
            }
        }
        data =
            std::make_unique<CloseRoomData>(std::move(corners), std::move(items), 2.4837f, nullptr);
        std::vector<WallItem> ceiling;
        for (int i = 0; i < kItemsRoomCeilingItems; ++i) {
            ceiling.emplace_back(numbers.Point(), numbers.Point(), "outlet", true);
            ceiling.back().SetSubtype(std::to_string(i % 2), true);
        }
        data->SetListInsertedItems(std::move(ceiling));
    }

    // Every float the JSON carries, in the order written.
    std::vector<float> Floats() const {
        std::vector<float> floats;
        auto add = [&floats](const Vec3& v) { floats.insert(floats.end(), {v.x, v.y, v.z}); };
        for (const CaptureCornerAttribute& corner : data->ListCorners) {
            add(corner.Position);
        }
        for (const auto* list : {&data->ListWallItems, &data->ListInsertedItems}) {
            for (const WallItem& item : *list) {
                add(item.StartCorner);
                add(item.EndCorner);
            }
        }
        floats.push_back(data->RoomHeight);
        return floats;
    }
    // Every text the items carry, in the order written.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto* list : {&data->ListWallItems, &data->ListInsertedItems}) {
            for (const WallItem& item : *list) {
                texts.push_back(item.Subtype.value_or(""));
                texts.push_back(item.Guid());
            }
        }
        return texts;
    }
};

void BM_RoomJsonItems100(benchmark::State& state) {
    WriteRoomJson<ItemsRoom>(state);
}
BENCHMARK(BM_RoomJsonItems100);

// The bare cost of that room: its floats printed as in BM_RoomJson_Anchor and its texts copied.
void BM_RoomJsonItems100_Anchor(benchmark::State& state) {
    ItemsRoom room;
    const std::vector<float> floats = room.Floats();
    const std::vector<std::string> texts = room.Texts();
    size_t textBytes = 0;
    for (const std::string& text : texts) {
        textBytes += text.size();
    }
    std::vector<char> buffer(floats.size() * 24 + textBytes);
    for (auto _ : state) {
        char* out = buffer.data();
        char* const end = buffer.data() + buffer.size();
        for (const float f : floats) {
            out = std::to_chars(out, end, f, std::chars_format::general, 9).ptr;
        }
        for (const std::string& text : texts) {
            std::memcpy(out, text.data(), text.size());
            out += text.size();
        }
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
    state.counters["floats"] = static_cast<double>(floats.size());
    state.counters["text_bytes"] = static_cast<double>(textBytes);
}
BENCHMARK(BM_RoomJsonItems100_Anchor);

}  // namespace
}  // namespace orrin::bench
