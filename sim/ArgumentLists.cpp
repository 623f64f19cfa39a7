#include "sim/ArgumentLists.h"

#include <charconv>

#include "sim/CaptureMode.h"

namespace orrin::sim {

namespace {

bool ReadSeed(std::string_view text, std::uint64_t& seed) {
    const auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), seed);
    return code == std::errc() && end == text.data() + text.size() && !text.empty();
}

std::string KnownLevels() {
    std::string names;
    for (NoiseLevel level : Noise::kLevels) {
        names += (names.empty() ? "" : ", ") + std::string(Noise::Name(level));
    }
    return names;
}

}  // namespace

std::vector<std::string_view> ArgumentLists::Split(std::string_view text) {
    std::vector<std::string_view> items;
    size_t begin = 0;
    while (begin <= text.size()) {
        const size_t comma = std::min(text.find(',', begin), text.size());
        items.push_back(text.substr(begin, comma - begin));
        begin = comma + 1;
    }
    return items;
}

bool ArgumentLists::Seeds(std::string_view text, std::vector<std::uint64_t>& seeds,
                          std::string& error) {
    const size_t dots = text.find("..");
    std::uint64_t first = 0;
    std::uint64_t last = 0;
    const bool read = dots == std::string_view::npos ? ReadSeed(text, first) && ReadSeed(text, last)
                                                     : ReadSeed(text.substr(0, dots), first) &&
                                                           ReadSeed(text.substr(dots + 2), last);
    if (!read || last < first) {
        error =
            "--seeds: expected A..B with A <= B, or one seed; found \"" + std::string(text) + "\"";
        return false;
    }
    seeds.clear();
    for (std::uint64_t seed = first;; ++seed) {
        seeds.push_back(seed);
        if (seed == last) {
            break;
        }
    }
    return true;
}

bool ArgumentLists::NoiseLevels(std::string_view text, std::vector<NoiseLevel>& levels,
                                std::string& error) {
    std::vector<NoiseLevel> read;
    for (std::string_view name : Split(text)) {
        NoiseLevel level = NoiseLevel::Default;
        if (!Noise::Parse(name, level)) {
            error = "--noise: unknown level \"" + std::string(name) + "\"; one of " + KnownLevels();
            return false;
        }
        read.push_back(level);
    }
    levels = std::move(read);
    return true;
}

bool ArgumentLists::Modes(std::string_view text, std::vector<std::string>& modes,
                          std::string& error) {
    std::vector<std::string> read;
    for (std::string_view name : Split(text)) {
        CaptureMode mode = CaptureMode::Hand;
        if (!CaptureModes::Parse(name, mode)) {
            error = "--mode: unknown mode \"" + std::string(name) + "\"; one of " +
                    CaptureModes::Known();
            return false;
        }
        read.emplace_back(name);
    }
    modes = std::move(read);
    return true;
}

}  // namespace orrin::sim
