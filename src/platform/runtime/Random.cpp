#include "platform/runtime/Random.h"

#include <atomic>
#include <exception>
#include <random>

#include "platform/runtime/Player.h"

namespace orrin::platform {

namespace {

struct RandomState {
    std::mt19937_64 engine;
    bool seeded = false;
};

// Finalizer of SplitMix64: spreads a weak seed over all 64 bits.
std::uint64_t Mix(std::uint64_t z) {
    z += 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint64_t EntropySeed(const void* owner) {
    try {
        std::random_device device;
        const std::uint64_t high = device();
        return (high << 32) ^ device();
    } catch (const std::exception&) {
        // Some sandboxes have no entropy source. Identifiers must still differ between the
        // modules of a process, which the owner's address and a process-wide count ensure;
        // unpredictability is not what they are for.
        static std::atomic<std::uint64_t> fallbackCount{0};
        return Mix(reinterpret_cast<std::uintptr_t>(owner) ^ Mix(++fallbackCount));
    }
}

std::mt19937_64& Engine() {
    RandomState& state = Player::Current().Statics<RandomState>();
    if (!state.seeded) {
        state.engine.seed(EntropySeed(&state));
        state.seeded = true;
    }
    return state.engine;
}

constexpr char kHex[] = "0123456789abcdef";

char* AppendHex(char* out, const unsigned char* bytes, int count) {
    for (int i = 0; i < count; ++i) {
        *out++ = kHex[bytes[i] >> 4];
        *out++ = kHex[bytes[i] & 0xF];
    }
    return out;
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
    RandomState& state = Player::Current().Statics<RandomState>();
    state.engine.seed(seed);
    state.seeded = true;
}

std::uint64_t Random::NextUInt64() {
    return Engine()();
}

float Random::Value() {
    // The top 24 bits fill a float's mantissa exactly, so every value is equally likely and 1.0
    // can't come out through rounding.
    return static_cast<float>(NextUInt64() >> 40) * 0x1p-24f;
}

float Random::Range(float min, float max) {
    if (!(max > min)) {
        return min;
    }
    const float value = min + (max - min) * Value();
    // Rounding of the product may land a hair beyond max.
    return value > max ? max : value;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) -
                                                          static_cast<std::int64_t>(minInclusive));
    // Rejecting the incomplete last block keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t draw = NextUInt64();
    while (draw >= limit) {
        draw = NextUInt64();
    }
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                            static_cast<std::int64_t>(draw % span));
}

char* Random::NewUuid(char* out) {
    unsigned char bytes[16];
    std::uint64_t high = NextUInt64();
    std::uint64_t low = NextUInt64();
    for (int i = 7; i >= 0; --i) {
        bytes[i] = static_cast<unsigned char>(high & 0xFF);
        bytes[8 + i] = static_cast<unsigned char>(low & 0xFF);
        high >>= 8;
        low >>= 8;
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4: random
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // variant 10xx: RFC 4122
    out = AppendHex(out, bytes, 4);
    *out++ = '-';
    out = AppendHex(out, bytes + 4, 2);
    *out++ = '-';
    out = AppendHex(out, bytes + 6, 2);
    *out++ = '-';
    out = AppendHex(out, bytes + 8, 2);
    *out++ = '-';
    return AppendHex(out, bytes + 10, 6);
}

std::string Random::NewUuid() {
    std::string text(kUuidLength, '\0');
    NewUuid(text.data());
    return text;
}

}  // namespace orrin::platform
