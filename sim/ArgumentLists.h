#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sim/Noise.h"

namespace orrin::sim {

// The lists orrin-sim takes: seeds as "A..B" or one number, noise levels and modes as texts
// joined by commas. Each parser leaves `error` naming the option and what was wrong.
class ArgumentLists {
public:
    static bool Seeds(std::string_view text, std::vector<std::uint64_t>& seeds, std::string& error);
    static bool NoiseLevels(std::string_view text, std::vector<NoiseLevel>& levels,
                            std::string& error);
    static bool Modes(std::string_view text, std::vector<std::string>& modes, std::string& error);

    static std::vector<std::string_view> Split(std::string_view text);
};

}  // namespace orrin::sim
