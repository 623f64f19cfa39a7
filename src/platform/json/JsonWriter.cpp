#include "platform/json/JsonWriter.h"

#include <array>
#include <bit>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace orrin::platform {
// The reference path: 7 digits, read back, 9 digits when 7 do not return the same float.
char* FormatFloatByReadBack(char* out, float value);

namespace {

// Digits of a finite number in scientific notation: value = 0.d0d1d2... * 10^(exponent + 1).
// Trailing zeros are already gone, except for zero itself which keeps a single '0'.
struct Decimal {
    bool negative = false;
    char digits[20] = {};
    int count = 0;
    int exponent = 0;
};

char* CopyText(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

// Reads back what std::to_chars(..., chars_format::scientific[, precision]) wrote:
// [-]d[.ddd]e(+|-)dd[d]. Going through the text keeps us on to_chars' rounding, which is the
// only rounding the read-back check below is meaningful for.
Decimal SplitScientific(const char* first, const char* last) {
    Decimal d;
    const char* p = first;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; p != last && *p != 'e'; ++p) {
        if (*p != '.') {
            assert(d.count < static_cast<int>(sizeof(d.digits)));
            d.digits[d.count++] = *p;
        }
    }
    while (d.count > 1 && d.digits[d.count - 1] == '0') {
        --d.count;
    }
    assert(p != last && p + 2 < last);
    const bool negativeExponent = p[1] == '-';
    int magnitude = 0;
    std::from_chars(p + 2, last, magnitude);
    d.exponent = negativeExponent ? -magnitude : magnitude;
    return d;
}

// One layout for floats and doubles so both read the same to a host: exponent form when the
// exponent is below -4 or reaches `precision`, fixed form otherwise, and a fixed form always
// carries a fraction (".0" at least) so the text can't be mistaken for an integer.
char* Layout(char* out, const Decimal& d, int precision) {
    if (d.negative) {
        *out++ = '-';
    }
    const int x = d.exponent;
    if (x < -4 || x >= precision) {
        *out++ = d.digits[0];
        if (d.count > 1) {
            *out++ = '.';
            out = CopyText(out, std::string_view(d.digits + 1, d.count - 1));
        }
        *out++ = 'E';
        *out++ = x < 0 ? '-' : '+';
        const int magnitude = x < 0 ? -x : x;
        if (magnitude < 10) {
            *out++ = '0';
        }
        return std::to_chars(out, out + 3, magnitude).ptr;
    }
    if (x < 0) {
        *out++ = '0';
        *out++ = '.';
        for (int i = 1; i < -x; ++i) {
            *out++ = '0';
        }
        return CopyText(out, std::string_view(d.digits, d.count));
    }
    const int integerDigits = x + 1;
    for (int i = 0; i < integerDigits; ++i) {
        *out++ = i < d.count ? d.digits[i] : '0';
    }
    *out++ = '.';
    if (d.count > integerDigits) {
        return CopyText(out, std::string_view(d.digits + integerDigits, d.count - integerDigits));
    }
    *out++ = '0';
    return out;
}

template <typename T>
char* FormatNonFinite(char* out, T value) {
    if (std::isnan(value)) {
        return CopyText(out, "NaN");
    }
    return CopyText(out, value < 0 ? "-Infinity" : "Infinity");
}

// What follows the backslash for each byte that can't appear raw in a JSON string; 'u' means
// \u00XX and 0 means the byte is copied as it is.
constexpr std::array<char, 256> kEscapes = [] {
    std::array<char, 256> table{};
    for (int c = 0; c < 0x20; ++c) {
        table[c] = 'u';
    }
    table['\b'] = 'b';
    table['\f'] = 'f';
    table['\n'] = 'n';
    table['\r'] = 'r';
    table['\t'] = 't';
    table['"'] = '"';
    table['\\'] = '\\';
    return table;
}();

// JSON has no literal for NaN or the infinities, so hosts get them as strings.
template <typename T>
void AppendNumber(std::string& out, T value, char* (*format)(char*, T)) {
    char text[kNumberBufferSize + 2];
    const bool quoted = !std::isfinite(value);
    char* end = text;
    if (quoted) {
        *end++ = '"';
    }
    end = format(end, value);
    if (quoted) {
        *end++ = '"';
    }
    out.append(text, end);
}

}  // namespace

namespace {
// GCC and Clang's 128-bit integer; the extension marker keeps -Wpedantic quiet.
__extension__ typedef unsigned __int128 UInt128;

constexpr int kMaxPow5 = 27;  // 5^27 is the largest power of five below 2^64

constexpr std::array<std::uint64_t, kMaxPow5 + 1> MakePow5() {
    std::array<std::uint64_t, kMaxPow5 + 1> powers{};
    powers[0] = 1;
    for (int i = 1; i <= kMaxPow5; ++i) {
        powers[i] = powers[i - 1] * 5;
    }
    return powers;
}
constexpr std::array<std::uint64_t, kMaxPow5 + 1> kPow5 = MakePow5();

// |value| * 10^q rounded to the nearest integer, ties to even, in exact integer arithmetic:
// value = m * 2^e2, so value * 10^q = m * 5^q * 2^(e2 + q). False outside 0 <= q <= 27 or when
// the result does not fit.
bool ScaledRound(float value, int q, std::uint64_t& n) {
    if (q < 0 || q > kMaxPow5) {
        return false;
    }
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value) & 0x7FFFFFFF;
    const int biased = static_cast<int>(bits >> 23);
    std::uint32_t mantissa = bits & 0x7FFFFF;
    int e2 = -149;  // subnormal
    if (biased != 0) {
        mantissa |= 0x800000;
        e2 = biased - 150;
    }
    UInt128 scaled = static_cast<UInt128>(mantissa) * kPow5[static_cast<size_t>(q)];
    const int shift = e2 + q;
    if (shift >= 0) {
        if (shift > 30) {
            return false;
        }
        scaled <<= shift;
    } else {
        const int right = -shift;
        if (right > 120) {
            return false;
        }
        const UInt128 half = static_cast<UInt128>(1) << (right - 1);
        const UInt128 rest = scaled & ((half << 1) - 1);
        scaled >>= right;
        if (rest > half || (rest == half && (scaled & 1) != 0)) {
            ++scaled;
        }
    }
    if ((scaled >> 63) != 0) {
        return false;
    }
    n = static_cast<std::uint64_t>(scaled);
    return true;
}

// The digits of n (exactly `digits` of them, or one more after rounding up, as when 9.9999995
// becomes 10.00000) as a Decimal with the given exponent.
bool FromScaled(Decimal& d, std::uint64_t n, int digits, int exponent) {
    char text[24];
    char* end = std::to_chars(text, text + sizeof(text), n).ptr;
    int count = static_cast<int>(end - text);
    if (count == digits + 1) {
        exponent += 1;
    } else if (count != digits) {
        return false;
    }
    while (count > 1 && text[count - 1] == '0') {
        --count;
    }
    std::memcpy(d.digits, text, static_cast<size_t>(count));
    d.count = count;
    d.exponent = exponent;
    return true;
}
}  // namespace

// The fast path: the shortest round-trip digits tell which text is wanted, and the wanted digits
// are then rounded exactly in integers, so no text is parsed back. Checked against the read-back
// path over every float bit pattern; the cases it cannot settle exactly take that path.
char* FormatFloat(char* out, float value) {
    if (!std::isfinite(value)) {
        return FormatFloatByReadBack(out, value);
    }
    char text[32];
    auto shortest = std::to_chars(text, text + sizeof(text), value, std::chars_format::scientific);
    Decimal d = SplitScientific(text, shortest.ptr);
    if (d.count == 9) {
        return Layout(out, d, 9);  // the nearest 9-digit text is the shortest one
    }
    if (value == 0.0f) {
        return Layout(out, d, 7);
    }
    // With at most 7 shortest digits the nearest 7-digit text reads back too, except where the
    // float below is closer than the one above (a power of two): those take the checked path.
    const bool powerOfTwo = (std::bit_cast<std::uint32_t>(value) & 0x7FFFFF) == 0;
    if (d.count <= 7 && powerOfTwo) {
        return FormatFloatByReadBack(out, value);
    }
    const int precision = d.count <= 7 ? 7 : 9;
    std::uint64_t scaled = 0;
    Decimal rounded;
    rounded.negative = d.negative;
    if (ScaledRound(value, precision - 1 - d.exponent, scaled) &&
        FromScaled(rounded, scaled, precision, d.exponent)) {
        return Layout(out, rounded, precision);
    }
    return FormatFloatByReadBack(out, value);  // outside the exact window
}

char* FormatFloatByReadBack(char* out, float value) {
    if (!std::isfinite(value)) {
        return FormatNonFinite(out, value);
    }
    char text[kNumberBufferSize];
    char* const textEnd = text + sizeof(text);
    int precision = 7;
    auto written =
        std::to_chars(text, textEnd, value, std::chars_format::scientific, precision - 1);
    float readBack = 0.0f;
    const auto parsed = std::from_chars(text, written.ptr, readBack);
    if (parsed.ec != std::errc{} || readBack != value) {
        precision = 9;
        written = std::to_chars(text, textEnd, value, std::chars_format::scientific, precision - 1);
    }
    return Layout(out, SplitScientific(text, written.ptr), precision);
}

char* FormatDouble(char* out, double value) {
    if (!std::isfinite(value)) {
        return FormatNonFinite(out, value);
    }
    char text[kNumberBufferSize];
    const auto written =
        std::to_chars(text, text + sizeof(text), value, std::chars_format::scientific);
    const Decimal d = SplitScientific(text, written.ptr);
    return Layout(out, d, d.count <= 15 ? 15 : 17);
}

void JsonWriter::Clear() {
    out_.clear();
    stack_.clear();
    afterKey_ = false;
    rootWritten_ = false;
}

std::string JsonWriter::Take() {
    std::string text = std::move(out_);
    Clear();
    return text;
}

void JsonWriter::BeforeValue() {
    if (stack_.empty()) {
        assert(!rootWritten_ && "JsonWriter: a document holds one top-level value");
        rootWritten_ = true;
        return;
    }
    Frame& top = stack_.back();
    if (top.scope == Scope::kObject) {
        // Key() has already written the comma.
        assert(afterKey_ && "JsonWriter: a value inside an object needs a Key() first");
        afterKey_ = false;
        return;
    }
    if (!top.empty) {
        out_.push_back(',');
    }
    top.empty = false;
}

void JsonWriter::BeginScope(Scope scope, char open) {
    BeforeValue();
    stack_.push_back(Frame{scope, true});
    out_.push_back(open);
}

void JsonWriter::EndScope(Scope scope, char close) {
    assert(!stack_.empty() && "JsonWriter: nothing open to close");
    assert((stack_.empty() || stack_.back().scope == scope) &&
           "JsonWriter: closing an object as an array or the other way round");
    assert(!afterKey_ && "JsonWriter: a Key() is still waiting for its value");
    (void)scope;
    if (!stack_.empty()) {
        stack_.pop_back();
    }
    afterKey_ = false;
    out_.push_back(close);
}

void JsonWriter::BeginObject() {
    BeginScope(Scope::kObject, '{');
}
void JsonWriter::EndObject() {
    EndScope(Scope::kObject, '}');
}
void JsonWriter::BeginArray() {
    BeginScope(Scope::kArray, '[');
}
void JsonWriter::EndArray() {
    EndScope(Scope::kArray, ']');
}

void JsonWriter::Key(std::string_view name) {
    assert(!stack_.empty() && stack_.back().scope == Scope::kObject &&
           "JsonWriter: Key() outside an object");
    assert(!afterKey_ && "JsonWriter: two keys in a row");
    if (!stack_.empty()) {
        Frame& top = stack_.back();
        if (!top.empty) {
            out_.push_back(',');
        }
        top.empty = false;
    }
    AppendQuoted(name);
    out_.push_back(':');
    afterKey_ = true;
}

void JsonWriter::AppendQuoted(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out_.push_back('"');
    const char* run = text.data();
    const char* const end = text.data() + text.size();
    for (const char* p = run; p != end; ++p) {
        const auto byte = static_cast<unsigned char>(*p);
        const char escape = kEscapes[byte];
        if (escape == 0) [[likely]] {
            continue;
        }
        out_.append(run, p);
        if (escape == 'u') {
            const char sequence[6] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xF]};
            out_.append(sequence, sizeof(sequence));
        } else {
            const char sequence[2] = {'\\', escape};
            out_.append(sequence, sizeof(sequence));
        }
        run = p + 1;
    }
    out_.append(run, end);
    out_.push_back('"');
}

void JsonWriter::String(std::string_view value) {
    BeforeValue();
    AppendQuoted(value);
}

void JsonWriter::NullableString(const std::string* value) {
    if (value == nullptr) {
        Null();
    } else {
        String(*value);
    }
}

void JsonWriter::NullableString(std::optional<std::string_view> value) {
    if (value.has_value()) {
        String(*value);
    } else {
        Null();
    }
}

void JsonWriter::Null() {
    BeforeValue();
    out_.append("null");
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    out_.append(value ? "true" : "false");
}

void JsonWriter::Int(std::int64_t value) {
    BeforeValue();
    char text[24];
    out_.append(text, std::to_chars(text, text + sizeof(text), value).ptr);
}

void JsonWriter::UInt(std::uint64_t value) {
    BeforeValue();
    char text[24];
    out_.append(text, std::to_chars(text, text + sizeof(text), value).ptr);
}

void JsonWriter::Float(float value) {
    BeforeValue();
    AppendNumber(out_, value, &FormatFloat);
}

void JsonWriter::Double(double value) {
    BeforeValue();
    AppendNumber(out_, value, &FormatDouble);
}

void JsonWriter::Raw(std::string_view json) {
    BeforeValue();
    out_.append(json);
}

void JsonWriter::Member(std::string_view name, std::string_view value) {
    Key(name);
    String(value);
}

void JsonWriter::Member(std::string_view name, const std::string& value) {
    Key(name);
    String(value);
}

void JsonWriter::Member(std::string_view name, const std::string* value) {
    Key(name);
    NullableString(value);
}

void JsonWriter::Member(std::string_view name, std::optional<std::string_view> value) {
    Key(name);
    NullableString(value);
}

void JsonWriter::Member(std::string_view name, std::nullptr_t) {
    Key(name);
    Null();
}

void JsonWriter::Member(std::string_view name, bool value) {
    Key(name);
    Bool(value);
}

void JsonWriter::Member(std::string_view name, float value) {
    Key(name);
    Float(value);
}

void JsonWriter::Member(std::string_view name, double value) {
    Key(name);
    Double(value);
}

}  // namespace orrin::platform
