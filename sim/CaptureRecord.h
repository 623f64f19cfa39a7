#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sim/JsonText.h"
#include "sim/Metrics.h"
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

    void Write(JsonText& json) const;
    std::string Json() const;

    // The mode of today's captures: corners marked by hand.
    static constexpr const char* kHandMode = "hand";
};

}  // namespace orrin::sim
