#include "bridge/FloatText.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace orrin {

void AppendFloatText(std::string& out, float value) {
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "Infinity" : "-Infinity";
        return;
    }
    char text[32];
    auto [end, code] =
        std::to_chars(text, text + sizeof(text), value, std::chars_format::general, 7);
    if (code != std::errc()) {
        out += '?';
        return;
    }
    for (char* p = text; p != end; ++p) {
        out += *p == 'e' ? 'E' : *p;
    }
}

std::string FloatText(float value) {
    std::string text;
    AppendFloatText(text, value);
    return text;
}

}  // namespace orrin
