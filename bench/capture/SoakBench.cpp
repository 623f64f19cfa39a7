// Long runs in one process, to show that nothing grows with time: an hour of the corner step
// under a busy host, and a thousand whole captures one after another. Each reports its last
// stretch against its first as ratios (goal: within 10 % for the hour; within 1 MB of the first
// capture's memory for the captures). Far too long for ctest. Resident memory seldom shrinks, so
// one run would colour the next: run each a few times, each in a process of its own,
//   for i in 1 2 3 4 5; do orrin_bench --benchmark_filter=SoakThousandCaptures; done
// and read the median and the spread of the ratios.

#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "sim/RoomFile.h"
#include "sim/Simulation.h"
#include "support/CaptureRoom.h"

namespace orrin::bench {
namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kFramesPerMinute = 60 * kFramesPerSecond;
constexpr int kMinutes = 60;
constexpr int kReportFrames = 2 * kFramesPerSecond;
constexpr std::size_t kReportBytes = 55 * 1024;

double ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::uint64_t size = 0;
    std::uint64_t resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE));
}

// A recogniser's answer for one frame, as large as a busy one gets: a few corners and an edge
// cloud of about kReportBytes.
std::string TypeFiveReport(int seed) {
    std::string text = R"({"Type":5,"ListCorners":[{"x":0.48,"y":0.52,"z":0.91}],)"
                       R"("ListPointClouds":[)";
    for (int i = 0; text.size() < kReportBytes - 200; ++i) {
        if (i > 0) {
            text += ',';
        }
        const int value = (i * 7919 + seed * 104729) % 100000;
        text += R"({"x":0.)" + std::to_string(10000 + value % 90000) + R"(,"y":0.)" +
                std::to_string(10000 + (value * 3) % 90000) + R"(,"z":0})";
    }
    text += R"(],"ListCornerPointClouds":[],"ListCornerIntersections":[{"x":0.48,"y":0.52}],)"
            R"("OriginalImageWidth":640,"OriginalImageHeight":480,)"
            R"("ContextAwarenessClassification":"corner"})";
    return text;
}

// The frame's own processor time: a whole minute of frames passes in a few milliseconds, so on a
// shared machine the wall clock would mostly measure who else ran then.
double ThreadSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2),
                     values.end());
    return values[values.size() / 2];
}

// A wall plane that lives for one second: each second brings a new one and takes the last away,
// so the plane bookkeeping sees a steady stream of ids it never sees again.
orrin_plane PassingWall(std::uint64_t id) {
    orrin_plane plane{};
    plane.id = {0, id};
    plane.pose = orrin_pose{{0.0f, 0.0f, 4.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
    plane.size[0] = 2.0f;
    plane.size[1] = 2.5f;
    plane.alignment = ORRIN_PLANE_ALIGNMENT_VERTICAL;
    return plane;
}

void BM_SoakCornerStepHour(benchmark::State& state) {
    const std::string reports[2] = {TypeFiveReport(1), TypeFiveReport(2)};
    std::vector<double> firstMinute;
    std::vector<double> lastMinute;
    firstMinute.reserve(kFramesPerMinute);
    lastMinute.reserve(kFramesPerMinute);
    for (auto _ : state) {
        CaptureRoom room;
        std::uint64_t nextPlane = 1000;
        double firstResident = 0.0;
        double lastResident = 0.0;
        int refused = 0;
        firstMinute.clear();
        lastMinute.clear();
        for (int frame = 0; frame < kMinutes * kFramesPerMinute; ++frame) {
            const double start = ThreadSeconds();
            if (frame % kFramesPerSecond == 0) {
                const orrin_plane added = PassingWall(nextPlane);
                const orrin_trackable_id removed{0, nextPlane - 1};
                refused += orrin_ar_planes_changed(room.module(), &added, 1, nullptr, 0, &removed,
                                                   nextPlane > 1000 ? 1 : 0) != ORRIN_OK;
                ++nextPlane;
            }
            if (frame % kReportFrames == 0) {
                refused += orrin_send_message(
                               room.module(), "ArNativeMessageReceiver", "OnNativeMessageReceived",
                               reports[(frame / kReportFrames) % 2].c_str()) != ORRIN_OK;
            }
            room.LookDownAt(frame % 2 == 0 ? 0.5f : -0.5f, 0.25f);
            room.Frame();
            const double seconds = ThreadSeconds() - start;
            const int minute = frame / kFramesPerMinute;
            if (minute == 0) {
                firstMinute.push_back(seconds);
            } else if (minute == kMinutes - 1) {
                lastMinute.push_back(seconds);
            }
            if (frame == kFramesPerMinute - 1) {
                firstResident = ResidentBytes();
            }
        }
        lastResident = ResidentBytes();
        if (refused > 0) {
            state.SkipWithError("the module refused a report or a plane change");
            return;
        }
        state.counters["rss_first_MB"] = firstResident / 1e6;
        state.counters["rss_last_MB"] = lastResident / 1e6;
        state.counters["rss_ratio"] = lastResident / firstResident;
        state.counters["frame_first_us"] = Median(firstMinute) * 1e6;
        state.counters["frame_last_us"] = Median(lastMinute) * 1e6;
        state.counters["frame_ratio"] = Median(lastMinute) / Median(firstMinute);
    }
}
BENCHMARK(BM_SoakCornerStepHour)->Iterations(1)->Unit(benchmark::kSecond);

void BM_SoakThousandCaptures(benchmark::State& state) {
    sim::SimOptions options;
    std::string error;
    if (!sim::RoomFile::BuiltIn("default", options.room, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    constexpr int kCaptures = 1000;
    for (auto _ : state) {
        double firstResident = 0.0;
        for (int capture = 0; capture < kCaptures; ++capture) {
            options.seed = static_cast<std::uint64_t>(capture + 1);
            if (!sim::Simulation(options).Run().handedOver) {
                state.SkipWithError("a capture did not hand over its room");
                return;
            }
            if (capture == 0) {
                firstResident = ResidentBytes();
            }
        }
        const double lastResident = ResidentBytes();
        state.counters["rss_first_MB"] = firstResident / 1e6;
        state.counters["rss_last_MB"] = lastResident / 1e6;
        state.counters["rss_growth_MB"] = (lastResident - firstResident) / 1e6;
        state.counters["rss_ratio"] = lastResident / firstResident;
    }
}
BENCHMARK(BM_SoakThousandCaptures)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace orrin::bench
