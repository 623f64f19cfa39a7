#include "bridge/UiUtils.h"

#include <cmath>
#include <optional>
#include <string>

#include "ar/ArOcclusionManager.h"
#include "bridge/AsciiText.h"
#include "platform/runtime/Player.h"

namespace orrin {

namespace {

struct NamedColor {
    std::string_view name;
    uint32_t rgb;
};

// The HTML colour names the scenes and the host use.
constexpr NamedColor kNamedColors[] = {
    {"red", 0xFF0000},       {"cyan", 0x00FFFF},    {"blue", 0x0000FF},   {"darkblue", 0x00008B},
    {"lightblue", 0xADD8E6}, {"purple", 0x800080},  {"yellow", 0xFFFF00}, {"lime", 0x00FF00},
    {"fuchsia", 0xFF00FF},   {"white", 0xFFFFFF},   {"silver", 0xC0C0C0}, {"grey", 0x808080},
    {"black", 0x000000},     {"orange", 0xFFA500},  {"brown", 0xA52A2A},  {"maroon", 0x800000},
    {"green", 0x008000},     {"olive", 0x808000},   {"navy", 0x000080},   {"teal", 0x008080},
    {"aqua", 0x00FFFF},      {"magenta", 0xFF00FF},
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    const char lower = AsciiText::Lower(c);
    if (lower >= 'a' && lower <= 'f') {
        return lower - 'a' + 10;
    }
    return -1;
}

// Takes red from the top byte of the lower 24 bits, then green, then blue: 0xFFA500 gives 1.0,
// about 0.647 and 0.0.
platform::Color FromRgb(uint32_t rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
            1.0f};
}

// "#rgb", "#rrggbb" or "#rrggbbaa"; the alpha digits are read but the caller's opacity wins.
std::optional<platform::Color> ParseHex(std::string_view text) {
    if (text.empty() || text.front() != '#') {
        return std::nullopt;
    }
    const std::string_view digits = text.substr(1);
    // Checking the length first also bounds the loop below: eight digits of four bits fill the
    // 32-bit value exactly.
    if (digits.size() != 3 && digits.size() != 6 && digits.size() != 8) {
        return std::nullopt;
    }
    uint32_t value = 0;
    for (char c : digits) {
        const int digit = HexDigit(c);
        if (digit < 0) {
            return std::nullopt;
        }
        value = value << 4 | static_cast<uint32_t>(digit);
    }
    if (digits.size() == 3) {
        // Each short digit stands for itself twice: #f80 is #ff8800.
        const uint32_t r = value >> 8 & 0xF, g = value >> 4 & 0xF, b = value & 0xF;
        // Multiplying by 0x11 doubles a digit: 0x8 becomes 0x88, and 0xF becomes 0xFF.
        return FromRgb(r * 0x11 << 16 | g * 0x11 << 8 | b * 0x11);
    }
    // The shift drops the two alpha digits: 0x11223380 becomes 0x112233.
    return FromRgb(digits.size() == 8 ? value >> 8 : value);
}

std::optional<platform::Color> ParseName(std::string_view text) {
    for (const NamedColor& named : kNamedColors) {
        if (AsciiText::EqualsIgnoringCase(text, named.name)) {
            return FromRgb(named.rgb);
        }
    }
    return std::nullopt;
}

}  // namespace

bool UiUtils::IsIpad() {
    // A case-sensitive search anywhere in the model text, so "iPad13,4" matches.
    return platform::Player::Current().settings().deviceModel.find("iPad") != std::string::npos;
}

bool UiUtils::HasLidar() {
    platform::Player& player = platform::Player::Current();
    std::optional<bool>& answer = player.Statics<UiUtilsStatics>().isLidarCompatible;
    // An empty optional means not asked yet; a stored false is an answer too and stops further
    // searches.
    if (!answer) {
        const auto* occlusion = player.FindObjectOfType<ar::ArOcclusionManager>();
        answer = occlusion != nullptr && occlusion->IsSupported();
    }
    return *answer;
}

platform::Color UiUtils::ParseColor(std::string_view hex, float opacity) {
    std::optional<platform::Color> parsed = ParseHex(hex);
    if (!parsed) {
        parsed = ParseName(hex);
    }
    if (!parsed) {
        platform::Player::Current().LogError("UiUtils.ParseColor: \"" + std::string(hex) +
                                             "\" is not a colour; white is used");
        parsed = platform::Color::white();
    }
    // NaN is tested first because fmax ignores it and would return 0, making the colour invisible
    // instead of opaque. Otherwise 1.7 becomes 1 and -0.2 becomes 0.
    parsed->a = std::isnan(opacity) ? 1.0f : std::fmin(std::fmax(opacity, 0.0f), 1.0f);
    return *parsed;
}

}  // namespace orrin
