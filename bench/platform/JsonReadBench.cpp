// Message intake against the bare cost it cannot avoid: reading a corner recogniser answer of
// about 130 kB (4,000 edge points) — parse once, probe the type, read the whole record into a
// reused record — next to one bare simdjson DOM parse of the same text with a reused parser.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>

#include <simdjson.h>

#include "bridge/messages/AiDetectedCornerMessage.h"
#include "bridge/messages/IncomingMessage.h"
#include "bridge/messages/MessageReader.h"
#include "platform/host/HostBridge.h"
#include "platform/runtime/Player.h"
#include "support/AllocationCounter.h"

namespace orrin::bench {
namespace {

using platform::Player;

// Screen fractions with five decimals, as recognisers print them, and the small whole numbers
// they carry along as z; a fixed sequence so every run reads the same text.
class Fractions {
public:
    std::string Next() {
        std::string text = std::to_string(Draw() % 100000u);
        return "0." + std::string(5 - text.size(), '0') + text;
    }
    std::string NextDigit() { return std::to_string(Draw() % 10u); }

private:
    unsigned Draw() {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<unsigned>(state_ >> 33);
    }

    std::uint64_t state_ = 12345;
};

void AppendVec3List(std::string& out, const char* name, int count, Fractions& fractions) {
    out += '"';
    out += name;
    out += "\":[";
    for (int i = 0; i < count; ++i) {
        out += i == 0 ? "{\"x\":" : ",{\"x\":";
        out += fractions.Next();
        out += ",\"y\":";
        out += fractions.Next();
        out += ",\"z\":";
        out += fractions.NextDigit();
        out += '}';
    }
    out += "],";
}

const std::string& CornerMessageText() {
    static const std::string text = [] {
        Fractions fractions;
        std::string out = R"({"Id":"frame-000123","Timestamp":1712345678.25,"Type":5,)";
        AppendVec3List(out, "ListCorners", 6, fractions);
        AppendVec3List(out, "ListPointClouds", 4000, fractions);
        AppendVec3List(out, "ListCornerPointClouds", 80, fractions);
        out += R"("ListCornerIntersections":[)";
        for (int i = 0; i < 6; ++i) {
            out += i == 0 ? "{\"x\":" : ",{\"x\":";
            out += fractions.Next() + ",\"y\":" + fractions.Next() + "}";
        }
        out += R"(],"OriginalImageWidth":1920,"OriginalImageHeight":1440,)";
        out += R"("ContextAwarenessClassification":"wall"})";
        return out;
    }();
    return text;
}

struct Engine {
    platform::NullHostBridge host;
    Player player{platform::PlayerSettings{}, host};
    Player::Scope scope{player};
};

bool ReadCornerMessage(const std::string& text, AiDetectedCornerMessage& record,
                       std::string& error) {
    IncomingMessage message(text);
    if (!message.ok()) {
        return false;
    }
    NativeMessage probe;
    if (!ReadNativeMessage(message.document(), probe, error) ||
        probe.Type != NativeMessage::TYPE_CORNER_DETECTION) {
        return false;
    }
    return ReadAiDetectedCornerMessage(message.document(), record, error);
}

// Our read against the bare parse, measured side by side in alternating batches and compared by
// their fastest batches, so load from other processes on the machine cancels out rather than
// landing on one side only.
double RatioToAnchor(const std::string& text, AiDetectedCornerMessage& record) {
    const simdjson::padded_string padded(text);
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    std::string error;
    using Clock = std::chrono::steady_clock;
    constexpr int kBatches = 100;
    constexpr int kPerBatch = 10;
    double fastestRead = 1e9;
    double fastestAnchor = 1e9;
    for (int batch = 0; batch < kBatches; ++batch) {
        const auto anchorStart = Clock::now();
        for (int i = 0; i < kPerBatch; ++i) {
            const simdjson::error_code code = parser.parse(padded).get(root);
            benchmark::DoNotOptimize(code);
            benchmark::DoNotOptimize(root);
        }
        const auto readStart = Clock::now();
        for (int i = 0; i < kPerBatch; ++i) {
            const bool ok = ReadCornerMessage(text, record, error);
            benchmark::DoNotOptimize(ok);
        }
        const auto end = Clock::now();
        fastestAnchor =
            std::min(fastestAnchor, std::chrono::duration<double>(readStart - anchorStart).count());
        fastestRead = std::min(fastestRead, std::chrono::duration<double>(end - readStart).count());
    }
    return fastestRead / fastestAnchor;
}

void BM_ReadCornerMessage(benchmark::State& state) {
    Engine engine;
    const std::string& text = CornerMessageText();
    AiDetectedCornerMessage record;
    std::string error;
    if (!ReadCornerMessage(text, record, error) || record.ListPointClouds.size() != 4000) {
        state.SkipWithError(("the message does not read: " + error).c_str());
        return;
    }
    const uint64_t allocationsBefore = AllocationCount();
    for (auto _ : state) {
        const bool ok = ReadCornerMessage(text, record, error);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(record.ListPointClouds.data());
    }
    const uint64_t allocations = AllocationCount() - allocationsBefore;
    state.counters["allocs_per_read"] = benchmark::Counter(static_cast<double>(allocations) /
                                                           static_cast<double>(state.iterations()));
    state.counters["ratio_to_anchor"] = benchmark::Counter(RatioToAnchor(text, record));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadCornerMessage);

// The anchor: one bare DOM parse of the same text into a reused parser.
void BM_ReadCornerMessage_Anchor(benchmark::State& state) {
    const simdjson::padded_string text(CornerMessageText());
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    for (auto _ : state) {
        const simdjson::error_code code = parser.parse(text).get(root);
        benchmark::DoNotOptimize(code);
        benchmark::DoNotOptimize(root);
    }
    state.counters["text_bytes"] = benchmark::Counter(static_cast<double>(text.size()));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadCornerMessage_Anchor);

}  // namespace
}  // namespace orrin::bench
