/*
 * Produces repeatable random numbers: a 64-bit state advances by a fixed odd step, and Mix
 * scrambles it into each output. The same seed and stream give the same sequence, so adding or
 * dropping a draw shifts the ones after it.
 */
#include "sim/SimRandom.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orrin::sim {

namespace {

std::uint64_t Mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

}  // namespace

SimRandom::SimRandom(std::uint64_t seed, std::uint64_t stream)
    : state_(Mix(seed ^ Mix(stream + 0x9e3779b97f4a7c15ULL))) {}

std::uint64_t SimRandom::NextUInt64() {
    state_ += 0x9e3779b97f4a7c15ULL;
    return Mix(state_);
}

double SimRandom::Uniform() {
    // The top 53 bits fit a double exactly, giving multiples of 2^-53 from 0 up to but not
    // including 1.
    return static_cast<double>(NextUInt64() >> 11) * 0x1p-53;
}

double SimRandom::Uniform(double min, double max) {
    return min + (max - min) * Uniform();
}

double SimRandom::Normal(double sigma, double limit) {
    // Returns without drawing, so the sequence does not advance; otherwise two numbers are used.
    if (!(sigma > 0.0)) {
        return 0.0;
    }
    // Box-Muller; 1 - u keeps the logarithm's argument above 0.
    const double u = 1.0 - Uniform();
    const double v = Uniform();
    const double standard = std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * std::numbers::pi * v);
    // The limit counts in sigmas: sigma 0.01 with limit 3 stays within 0.03 of 0.
    return sigma * std::clamp(standard, -limit, limit);
}

}  // namespace orrin::sim
