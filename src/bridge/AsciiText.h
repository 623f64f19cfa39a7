#pragma once

#include <cstddef>
#include <string_view>

namespace orrin {

// ASCII letter case for texts hosts send (colour names, recogniser classes): compared letter by
// letter in place, so a text that comes with every frame is never copied to be lower-cased.
class AsciiText {
public:
    static constexpr char Lower(char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }

    static constexpr bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (Lower(a[i]) != Lower(b[i])) {
                return false;
            }
        }
        return true;
    }
};

}  // namespace orrin
