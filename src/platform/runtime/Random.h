#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace orrin::platform {

// Random numbers for module code. Each player has a generator of its own (kept in its Statics),
// so two modules in one process never share or disturb a sequence. The generator is seeded from
// the system's entropy source on its first draw, unless Seed() came first: tests and the
// simulator seed it to get the same identifiers run after run.
//
// The sequence for a seed is the same on every platform: it depends only on std::mt19937_64,
// whose output the standard fixes, never on the library's distributions.
//
// Main thread only, like everything else that reaches the current player.
class Random {
public:
    // Length of the text NewUuid() gives.
    static constexpr std::size_t kUuidLength = 36;

    // Restarts the current player's sequence from `seed`.
    static void Seed(std::uint64_t seed);

    static std::uint64_t NextUInt64();
    // Uniform in [0, 1).
    static float Value();
    // Uniform in [min, max]; min when the range is empty or reversed.
    static float Range(float min, float max);
    // Uniform in [minInclusive, maxExclusive); minInclusive when that range is empty.
    static int Range(int minInclusive, int maxExclusive);

    // A random (version 4) UUID as 36 lower-case characters, 8-4-4-4-12 with hyphens.
    static std::string NewUuid();
    // The same into `out`, which must hold kUuidLength chars; no terminating NUL. Returns the end.
    static char* NewUuid(char* out);
};

}  // namespace orrin::platform
