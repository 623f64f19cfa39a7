#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orrin::platform {

// Hosts parse the room result we write, and what they get depends on exactly how we print a
// float, so the text is part of the contract, not a cosmetic choice. Both functions below write the
// bare number text (no quotes) into `out`, which must hold at least kNumberBufferSize chars, and
// return the end. They never write a terminating NUL.
//
// Float: 7 significant digits, or 9 when the 7-digit text does not parse back to the same float.
// Exponent form ("1E-05", "3.40282347E+38") when the decimal exponent is below -4 or at least the
// digit count used (7 or 9); fixed form otherwise ("0.0001", "16777216.0"). Text without a point
// or exponent gets ".0" so it always reads as a floating-point number. NaN and infinities come out
// as NaN, Infinity and -Infinity.
//
// Double: shortest digits that parse back to the same double, laid out by the same rules with 15
// (or 17, when more than 15 digits are needed) in place of 7 (or 9).
inline constexpr std::size_t kNumberBufferSize = 32;
char* FormatFloat(char* out, float value);
char* FormatDouble(char* out, double value);

// Integers a Member() writes as a number; bool and char are left out so they can't slip in as one.
template <typename T>
concept JsonInteger = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>;

// Streaming writer for compact JSON (no white space). Commas and colons are placed for the
// caller; misuse (closing what was not opened, a key outside an object, a value where a key is
// due) trips an assert in debug builds. Release builds keep memory safe but may emit broken text.
//
// The writer owns its text. Clear() keeps the string's and the nesting stack's capacity so one
// writer can serialise frame after frame without allocating.
class JsonWriter {
public:
    JsonWriter() = default;

    void Reserve(std::size_t bytes) { out_.reserve(bytes); }
    void Clear();

    const std::string& str() const { return out_; }
    // Hands the text over and leaves the writer empty (and without capacity).
    std::string Take();

    // True once exactly one complete top-level value has been written.
    bool IsComplete() const { return stack_.empty() && rootWritten_; }
    std::size_t Depth() const { return stack_.size(); }

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view name);

    void String(std::string_view value);
    void NullableString(const std::string* value);
    void NullableString(std::optional<std::string_view> value);
    void Null();
    void Bool(bool value);
    void Int(std::int64_t value);
    void UInt(std::uint64_t value);
    // Non-finite values are written as the strings "NaN", "Infinity" and "-Infinity".
    void Float(float value);
    void Double(double value);
    // Splices text that is already valid JSON as one value; it is not checked.
    void Raw(std::string_view json);

    // Key followed by a value. The overload set is explicit so a string literal never decays to
    // bool and an int never has to pick between Int, UInt, Float and Double.
    void Member(std::string_view name, std::string_view value);
    void Member(std::string_view name, const char* value) { Member(name, std::string_view(value)); }
    void Member(std::string_view name, const std::string& value);
    void Member(std::string_view name, const std::string* value);
    void Member(std::string_view name, std::optional<std::string_view> value);
    void Member(std::string_view name, std::nullptr_t);
    void Member(std::string_view name, bool value);
    void Member(std::string_view name, float value);
    void Member(std::string_view name, double value);
    template <JsonInteger T>
    void Member(std::string_view name, T value) {
        Key(name);
        if constexpr (std::signed_integral<T>) {
            Int(value);
        } else {
            UInt(value);
        }
    }

private:
    enum class Scope : std::uint8_t { kObject, kArray };
    struct Frame {
        Scope scope;
        bool empty;
    };

    // Emits the comma a value needs in its position and updates the bookkeeping.
    void BeforeValue();
    void BeginScope(Scope scope, char open);
    void EndScope(Scope scope, char close);
    void AppendQuoted(std::string_view text);

    std::string out_;
    std::vector<Frame> stack_;
    bool afterKey_ = false;
    bool rootWritten_ = false;
};

}  // namespace orrin::platform
