/*
 * Checks the text form of a version 4 UUID without allocating, refusing upper-case digits.
 */
#pragma once

#include <cstddef>
#include <string_view>

namespace orrin::testing {

// 8-4-4-4-12 lower-case hex, version nibble 4, variant bits 10 (8, 9, a or b).
inline bool IsVersionFourUuid(std::string_view text) {
    if (text.size() != 36) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        if (hyphen ? c != '-' : !hex) {
            return false;
        }
    }
    // The length check above makes both indexes valid: 14 opens the third group (8+1+4+1) and 19
    // the fourth (14+4+1).
    return text[14] == '4' && std::string_view("89ab").find(text[19]) != std::string_view::npos;
}

}  // namespace orrin::testing
