/*
 * Changes the case of a first letter, turns break tags into newlines, parses integers and fills
 * numbered placeholders, without keeping any state. UcFirst and LcFirst share ChangeFirstLetter,
 * which decodes one UTF-8 character, maps it through a table of case ranges and encodes it again.
 * The Format overloads hand their arguments to Substitute as a list. Input is taken as views and
 * the text results are new strings, so callers need not keep the source alive. Only ToInt reports
 * bad input, through the current player.
 */
#include "ui/StringExtensions.h"

#include <charconv>
#include <cstdint>
#include <system_error>

#include "platform/runtime/Player.h"

namespace Veranto::Extensions {

namespace {

// Upper-case letters from `upperFirst` to `upperLast` (every `stride`-th one) whose lower-case
// letter sits `offset` code points further on.
struct CaseRange {
    char32_t upperFirst;
    char32_t upperLast;
    // Can be negative: 0x0178 with -0x79 gives 0x00FF, a lower-case letter placed before its
    // capital.
    int32_t offset;
    // 2 where capitals and small letters alternate, as with 0x0100 and 0x0101; 1 where the
    // capitals stand side by side.
    char32_t stride;
};

// Latin, Latin-1, Latin Extended-A, Greek and Cyrillic: the alphabets of the host's languages.
constexpr CaseRange kCaseRanges[] = {
    {U'A', U'Z', 0x20, 1},      {0x00C0, 0x00D6, 0x20, 1}, {0x00D8, 0x00DE, 0x20, 1},
    {0x0178, 0x0178, -0x79, 1}, {0x0100, 0x012E, 1, 2},    {0x0132, 0x0136, 1, 2},
    {0x0139, 0x0147, 1, 2},     {0x014A, 0x0176, 1, 2},    {0x0179, 0x017D, 1, 2},
    {0x0386, 0x0386, 0x26, 1},  {0x0388, 0x038A, 0x25, 1}, {0x038C, 0x038C, 0x40, 1},
    {0x038E, 0x038F, 0x3F, 1},  {0x0391, 0x03A1, 0x20, 1}, {0x03A3, 0x03AB, 0x20, 1},
    {0x0400, 0x040F, 0x50, 1},  {0x0410, 0x042F, 0x20, 1},
};

// The lower bound is tested before the subtraction, which is unsigned and would wrap for a smaller
// letter. With first 0x0100 and stride 2, 0x0102 matches and 0x0101 does not.
bool InRange(char32_t letter, char32_t first, char32_t last, char32_t stride) {
    return letter >= first && letter <= last && (letter - first) % stride == 0;
}

char32_t ToUpper(char32_t letter) {
    for (const CaseRange& range : kCaseRanges) {
        // Shifting both bounds by the offset gives the lower-case range, so one table serves both
        // directions: 0x00E9 falls in 0x00E0 to 0x00F6 and becomes 0x00C9.
        const auto lowerFirst = static_cast<char32_t>(range.upperFirst + range.offset);
        const auto lowerLast = static_cast<char32_t>(range.upperLast + range.offset);
        if (InRange(letter, lowerFirst, lowerLast, range.stride)) {
            return static_cast<char32_t>(letter - range.offset);
        }
    }
    return letter;
}

char32_t ToLower(char32_t letter) {
    for (const CaseRange& range : kCaseRanges) {
        if (InRange(letter, range.upperFirst, range.upperLast, range.stride)) {
            return static_cast<char32_t>(letter + range.offset);
        }
    }
    return letter;
}

// The first code point of `text` when it takes one or two UTF-8 bytes (every letter above);
// `length` 0 otherwise.
char32_t DecodeFirst(std::string_view text, size_t& length) {
    // Reads the first byte unchecked; ChangeFirstLetter has already returned for an empty text.
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) {
        length = 1;
        return lead;
    }
    // 0xC0 and 0xC1 could only start overlong forms of ASCII, and bytes from 0xE0 up start longer
    // sequences, so neither is decoded.
    if (lead >= 0xC2 && lead <= 0xDF && text.size() >= 2) {
        const auto next = static_cast<unsigned char>(text[1]);
        if ((next & 0xC0) == 0x80) {
            length = 2;
            return static_cast<char32_t>((lead & 0x1F) << 6 | (next & 0x3F));
        }
    }
    length = 0;
    return 0;
}

// Writes at most two bytes, which is enough up to 0x7FF. DecodeFirst yields nothing larger and the
// case table stays below that.
void AppendUtf8(std::string& out, char32_t letter) {
    if (letter < 0x80) {
        out.push_back(static_cast<char>(letter));
    } else {
        out.push_back(static_cast<char>(0xC0 | (letter >> 6)));
        out.push_back(static_cast<char>(0x80 | (letter & 0x3F)));
    }
}

// The blanks are listed instead of asking isspace, so the locale has no say and bytes of
// multi-byte letters cannot match.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

void LogError(const std::string& line) {
    // Without a current player the line is dropped, so the helpers also work outside a running
    // player.
    if (orrin::platform::Player* player = orrin::platform::Player::TryCurrent()) {
        player->LogError(line);
    }
}

}  // namespace

std::string StringExtensions::ChangeFirstLetter(std::string_view text, bool upper) {
    if (text.empty()) {
        return {};
    }
    size_t length = 0;
    const char32_t first = DecodeFirst(text, length);
    // A longer or malformed sequence is returned byte for byte.
    if (length == 0) {
        return std::string(text);
    }
    std::string changed;
    changed.reserve(text.size());
    // For a leading 0xC3 0xA9, ToUpper turns 0x00E9 into 0x00C9, written as 0xC3 0x89. The
    // remaining bytes are copied as they are.
    AppendUtf8(changed, upper ? ToUpper(first) : ToLower(first));
    changed.append(text.substr(length));
    return changed;
}

std::string StringExtensions::UcFirst(std::string_view text) {
    return ChangeFirstLetter(text, true);
}

std::string StringExtensions::LcFirst(std::string_view text) {
    return ChangeFirstLetter(text, false);
}

bool StringExtensions::isNotEmpty(std::string_view text) {
    return !text.empty();
}

std::string StringExtensions::FromHtml(std::string_view text) {
    constexpr std::string_view kBreak = "<br/>";
    std::string result;
    result.reserve(text.size());
    size_t from = 0;
    // Only the exact spelling matches; "<br>" and "<br />" stay in the text. Each search resumes
    // behind the last tag, and the append after the loop adds the tail, or the whole text if there
    // was no tag.
    for (size_t at = text.find(kBreak); at != std::string_view::npos;
         at = text.find(kBreak, from)) {
        result.append(text.substr(from, at - from));
        result.push_back('\n');
        from = at + kBreak.size();
    }
    result.append(text.substr(from));
    return result;
}

int StringExtensions::ToInt(std::string_view text) {
    // Empty text is a quiet zero, while a text of blanks only gets past this and is logged as an
    // error.
    if (text.empty()) {
        return 0;
    }
    std::string_view digits = Trim(text);
    // from_chars reads a minus sign but not a plus sign.
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') {
        // The plus in "+-5" is kept so that parsing fails, where dropping it would read -5.
        digits.remove_prefix(1);
    }
    int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Comparing end with the end of the text rejects leftovers such as "12px"; 2147483648 fails
    // through error, being one above the 32-bit maximum.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        LogError("StringExtensions.ToInt: \"" + std::string(text) +
                 "\" is not a 32-bit integer; 0 is used");
        return 0;
    }
    return value;
}

std::string StringExtensions::Bold(std::string_view text) {
    return "<b>" + std::string(text) + "</b>";
}

// Copies the text byte by byte, swapping in an argument at each placeholder: "{0} of {1}" with "2"
// and "5" gives "2 of 5". The argument count also limits the digit from above, so with two
// arguments "{2}" is copied unchanged.
std::string StringExtensions::Substitute(std::string_view text,
                                         std::initializer_list<std::string_view> args) {
    std::string result;
    result.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        // A placeholder is exactly '{', one digit naming a given argument, '}'.
        if (text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}' && text[i + 1] >= '0' &&
            static_cast<size_t>(text[i + 1] - '0') < args.size()) {
            result.append(*(args.begin() + (text[i + 1] - '0')));
            i += 3;
            continue;
        }
        result.push_back(text[i]);
        ++i;
    }
    return result;
}

std::string StringExtensions::Format(std::string_view text, std::string_view arg0) {
    return Substitute(text, {arg0});
}

std::string StringExtensions::Format(std::string_view text, std::string_view arg0,
                                     std::string_view arg1) {
    return Substitute(text, {arg0, arg1});
}

std::string StringExtensions::Format(std::string_view text, std::string_view arg0,
                                     std::string_view arg1, std::string_view arg2) {
    return Substitute(text, {arg0, arg1, arg2});
}

std::string StringExtensions::format(std::string_view text, std::string_view arg0,
                                     std::string_view arg1, std::string_view arg2,
                                     std::string_view arg3) {
    return Substitute(text, {arg0, arg1, arg2, arg3});
}

}  // namespace Veranto::Extensions
