#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sim/JsonText.h"
#include "sim/Metrics.h"
#include "sim/Noise.h"
#include "sim/StartCorner.h"

namespace orrin::sim {

// One capture as data: which room, seed, noise and mode it ran, how it ended and what it
// measured. Written as one JSON object whose members later features extend; a room refused
// before any capture carries its reason and nulls for everything it never ran.
struct CaptureRecord {
    std::string room;      // the room's name, or the argument naming a refused file
    std::string roomFile;  // the file read; empty for a built-in room
    std::optional<std::uint64_t> seed;
    std::string noise;  // empty: none ran
    std::string mode;
    int exit = 0;
    std::string reason;  // empty when the room was handed over
    std::optional<StartChoice> start;
    std::optional<MetricsReport> metrics;

    // A capture that ran: exit 0 when the room was handed over, 1 when not.
    static CaptureRecord Of(const Room& room, std::string roomFile, std::uint64_t seed,
                            NoiseLevel noise, std::string mode, const SimResult& result);
    // A room file that was refused before any capture.
    static CaptureRecord Refused(std::string source, std::string reason);

    bool handedOver() const { return exit == 0; }
    void Write(JsonText& json) const;
    std::string Json() const;
};

}  // namespace orrin::sim
