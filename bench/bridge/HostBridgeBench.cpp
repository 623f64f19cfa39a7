// The host bridge's hot paths against the bare work they cannot avoid: handing a camera image
// over (against copying it once) and taking in a corner report (against parsing it once).

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "bridge/NativeInterface.h"
#include "platform/host/HostBridge.h"
#include "platform/runtime/Player.h"
#include "scenes/SceneCatalog.h"

namespace orrin::bench {
namespace {

constexpr size_t kImageBytes = 1920 * 1440 * 3;

struct Engine {
    platform::NullHostBridge host;
    platform::Player player;
    platform::Player::Scope scope{player};

    explicit Engine(const std::string& dataDir) : player(Settings(dataDir), host) {
        SceneCatalog::RegisterAll(player);
    }
    static platform::PlayerSettings Settings(const std::string& dataDir) {
        platform::PlayerSettings settings;
        settings.dataDir = dataDir;
        return settings;
    }
};

void BM_HandOff(benchmark::State& state) {
    Engine engine("/tmp");
    engine.player.LoadScene(SceneCatalog::kBootstrap);
    NativeInterface host;
    std::vector<uint8_t> image(kImageBytes, 0x5a);
    for (auto _ : state) {
        std::vector<uint8_t> handed = image;  // the caller's buffer, made outside the timing
        auto start = std::chrono::steady_clock::now();
        host.SendArTexture(std::move(handed), static_cast<int32_t>(kImageBytes), 1920, 1440, "", "",
                           "");
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        // The write and the host call happen on their own time, as in a capture.
        engine.player.workers().Drain();
        engine.player.RunFrame(1.0f / 60.0f);
    }
}
// Only the call itself is timed: the main thread's share of a hand-off.
// A fixed count: each iteration also waits for an 8 MB write that the timing leaves out.
BENCHMARK(BM_HandOff)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

void BM_HandOff_Anchor(benchmark::State& state) {
    std::vector<uint8_t> image(kImageBytes, 0x5a);
    std::vector<uint8_t> copy(kImageBytes);
    for (auto _ : state) {
        std::memcpy(copy.data(), image.data(), kImageBytes);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_HandOff_Anchor)->Unit(benchmark::kMicrosecond);

// A type-5 report: a few corners and 4,000 edge points, about 130 kB.
std::string CornerReport() {
    std::string text = R"({"Id":"frame-1","Timestamp":1703318400.25,"Type":5,"ListCorners":[)";
    for (int i = 0; i < 4; ++i) {
        text += (i ? "," : "") + std::string(R"({"x":0.412345,"y":0.532198,"z":0.87})");
    }
    text += R"(],"ListPointClouds":[)";
    for (int i = 0; i < 4000; ++i) {
        text += (i ? "," : "") + std::string(R"({"x":0.1234567,"y":0.7654321,"z":0.55})");
    }
    text += R"(],"ListCornerPointClouds":[],"ListCornerIntersections":[{"x":0.5,"y":0.5}],)"
            R"("OriginalImageWidth":1920.0,"OriginalImageHeight":1440.0,)"
            R"("ContextAwarenessClassification":"wall"})";
    return text;
}

void BM_MessageIntake(benchmark::State& state) {
    Engine engine("/tmp");
    engine.player.LoadScene(SceneCatalog::kArCapture);
    const std::string text = CornerReport();
    for (auto _ : state) {
        engine.player.SendMessage("ArNativeMessageReceiver", "OnNativeMessageReceived", text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_MessageIntake)->Unit(benchmark::kMicrosecond);

void BM_MessageIntake_Anchor(benchmark::State& state) {
    const std::string text = CornerReport();
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        auto error = parser.parse(text).get(root);
        benchmark::DoNotOptimize(error);
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_MessageIntake_Anchor)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orrin::bench
