#pragma once

#include <cstdint>

namespace orrin::sim {

// A seeded stream of random numbers (SplitMix64). The simulator's own generator, with its own
// distributions, so a seed gives the same numbers on every platform and library.
class SimRandom {
public:
    // Streams of one seed that never overlap in practice: one per purpose (noise, aim, ids), so
    // drawing more from one leaves the others as they were.
    SimRandom(std::uint64_t seed, std::uint64_t stream);

    std::uint64_t NextUInt64();
    // Uniform in [0, 1).
    double Uniform();
    // Uniform in [min, max).
    double Uniform(double min, double max);
    // Normal with mean 0 and standard deviation `sigma`, cut at `limit` standard deviations so
    // that a rare draw cannot break a tolerance.
    double Normal(double sigma, double limit = 2.5);

private:
    std::uint64_t state_;
};

}  // namespace orrin::sim
