/*
 * Turns the members of one parsed JSON object into typed values and latches the first failure as
 * one line of text. A constructor opens the object; each Member call then looks its name up
 * through Find, hands the value to a converter such as ReadInt32 or ReadVector, and passes a
 * refused value's Problem to Fail. Once failed_ is set, Find reports nothing found, so later calls
 * fall through until Finish hands the error over. Find also records the names asked for, so
 * WasAsked gives a useful answer only after the Member calls have run.
 */
#include "platform/json/JsonReader.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace orrin::platform {

using simdjson::dom::array;
using simdjson::dom::element;
using simdjson::dom::element_type;
using simdjson::dom::object;

// Why one value could not be read: a few codes, filled in only on failure, so reading thousands of
// values builds no text. Fail turns it into the error line.
enum class JsonReadFault : std::uint8_t {
    kNone,
    kWrongType,   // `expected` was wanted, a value of JSON type `found` came
    kFraction,    // a whole number was wanted
    kIntRange,    // outside the 32-bit integer range
    kFloatRange,  // outside the float range
    kLacks,       // a tolerant vector without `component`
};

// The shape a converter wanted, worded by Describe. Fail reads it only for kWrongType; the other
// faults have fixed texts.
enum class JsonExpected : std::uint8_t {
    kBool,
    kWholeNumber,
    kNumber,
    kString,
    kVec2,
    kVec3,
    kList,
    kStringMap,
};

// Which fields count depends on `fault`: `expected` and `found` belong to kWrongType, while
// `component` is the offending component, or for kLacks the missing one. It sits outside the
// unnamed namespace because the header forward-declares it for the signature of Fail.
struct JsonReadProblem {
    JsonReadFault fault = JsonReadFault::kNone;
    JsonExpected expected = JsonExpected::kBool;
    element_type found = element_type::NULL_VALUE;
    std::int8_t component = -1;  // 0, 1, 2 for "x", "y", "z" when the fault is inside a vector

    explicit operator bool() const { return fault != JsonReadFault::kNone; }
};

namespace {

using Problem = JsonReadProblem;

// Indexed by JsonReadProblem::component, in the same order as the `key[0] - 'x'` index in
// ReadVector.
constexpr const char* kComponentNames[3] = {"x", "y", "z"};

// The three number kinds share one wording because the split between them is the parser's storage,
// not something a host wrote.
const char* Article(element_type type) {
    switch (type) {
        case element_type::ARRAY:
            return "an array";
        case element_type::OBJECT:
            return "an object";
        case element_type::INT64:
        case element_type::UINT64:
        case element_type::DOUBLE:
            return "a number";
        case element_type::STRING:
            return "a string";
        case element_type::BOOL:
            return "a bool";
        case element_type::NULL_VALUE:
            return "null";
    }
    // Reached only by a value that is none of the enumerators. Without a default label, a compiler
    // that checks enum switches can point out a new one that has no text.
    return "an unknown value";
}

const char* Describe(JsonExpected expected) {
    switch (expected) {
        case JsonExpected::kBool:
            return "a bool";
        case JsonExpected::kWholeNumber:
            return "a whole number";
        case JsonExpected::kNumber:
            return "a number";
        case JsonExpected::kString:
            return "a string";
        case JsonExpected::kVec2:
            return "an object with \"x\" and \"y\"";
        case JsonExpected::kVec3:
            return "an object with \"x\", \"y\" and \"z\"";
        case JsonExpected::kList:
            return "a list";
        case JsonExpected::kStringMap:
            return "an object of strings";
    }
    return "something else";
}

// The helpers below return false and describe the fault in `problem` only on failure, so the
// success path neither builds nor copies a Problem.
bool WrongType(Problem& problem, JsonExpected expected, element value) {
    // `component` is not touched here; it stays -1 unless ReadVector fills it in after a component
    // was refused.
    problem.fault = JsonReadFault::kWrongType;
    problem.expected = expected;
    problem.found = value.type();
    return false;
}

// Overwrites `component`, with -1 by default, so a caller that knows the index must set it after
// this returns, as ReadVector does after ReadFloat.
bool Fault(Problem& problem, JsonReadFault fault, int component = -1) {
    problem.fault = fault;
    problem.component = static_cast<std::int8_t>(component);
    return false;
}

// Bytes of multi-byte UTF-8 characters fall outside 'A' to 'Z' and pass unchanged, so non-ASCII
// letters have to match exactly.
char FoldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Letter case folded for ASCII only: a locale must not decide which member a host text matches.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

// A host's key goes into an error line: quoted, control characters escaped so the line stays one
// line, and cut short (on a UTF-8 character boundary) so a huge key can't flood the log.
void JsonReader::AppendQuotedKey(std::string& out, std::string_view key) {
    // Counted in bytes of the key before escaping; the quoted output can be longer.
    constexpr std::size_t kMaxShown = 48;
    bool cut = false;
    if (key.size() > kMaxShown) {
        std::size_t end = kMaxShown;
        // key[end] is the first byte to be dropped, and it exists because the key is longer than
        // 48. If it is a continuation byte (10xxxxxx), the cut would split a character. With a
        // two-byte character at offsets 47 and 48, `end` steps back to 47, the lead byte stops the
        // loop, and 47 bytes are kept.
        while (end > 0 && (static_cast<unsigned char>(key[end]) & 0xC0) == 0x80) {
            --end;
        }
        key = key.substr(0, end);
        cut = true;
    }
    out += '"';
    for (const char c : key) {
        // The unsigned form matters for the range test: where char is signed, a UTF-8 byte of 0x80
        // or more would be negative, count as below 0x20 and be escaped.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    // The dots stand inside the closing quote and mark a shortened key.
    out += cut ? "...\"" : "\"";
}

namespace {

bool ReadBool(element value, bool& out, Problem& problem) {
    if (value.get_bool().get(out) != simdjson::SUCCESS) {
        return WrongType(problem, JsonExpected::kBool, value);
    }
    return true;
}

// Branches on how the parser stored the number, since 7 arrives as an integer and 7.0 or 1e3 as a
// double. `out` is written only once the value is known to fit.
bool ReadInt32(element value, std::int32_t& out, Problem& problem) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    switch (value.type()) {
        case element_type::INT64: {
            std::int64_t number = 0;
            if (value.get_int64().get(number) != simdjson::SUCCESS || number < kMin ||
                number > kMax) {
                return Fault(problem, JsonReadFault::kIntRange);
            }
            out = static_cast<std::int32_t>(number);
            return true;
        }
        // The parser uses this type only for integers too large for int64, so the value is out of
        // range without being looked at.
        case element_type::UINT64:
            return Fault(problem, JsonReadFault::kIntRange);
        case element_type::DOUBLE: {
            double number = 0.0;
            if (value.get_double().get(number) != simdjson::SUCCESS) {
                return WrongType(problem, JsonExpected::kWholeNumber, value);
            }
            // 1.5 truncates to 1 and is refused here, while 7.0 and 1e10 go on to the range check.
            // A number that is both fractional and too large is therefore reported as a fraction.
            if (std::trunc(number) != number) {
                return Fault(problem, JsonReadFault::kFraction);
            }
            // Has to precede the cast, because converting a double outside the target range is
            // undefined behaviour. Both limits are exact as doubles: 2147483647.0 passes and
            // 2147483648.0 fails.
            if (number < static_cast<double>(kMin) || number > static_cast<double>(kMax)) {
                return Fault(problem, JsonReadFault::kIntRange);
            }
            out = static_cast<std::int32_t>(number);
            return true;
        }
        default:
            return WrongType(problem, JsonExpected::kWholeNumber, value);
    }
}

// Integers beyond 2^53 may lose their last digits: 9007199254740993 is read as 9007199254740992.
bool ReadDouble(element value, double& out, Problem& problem) {
    // get_double converts the integer forms too.
    if (value.get_double().get(out) != simdjson::SUCCESS) {
        return WrongType(problem, JsonExpected::kNumber, value);
    }
    return true;
}

[[gnu::always_inline]] inline bool ReadFloat(element value, float& out, Problem& problem) {
    double number = 0.0;
    if (value.get_double().get(number) != simdjson::SUCCESS) {
        return WrongType(problem, JsonExpected::kNumber, value);
    }
    // Compared as a double, before narrowing: 1e39 is refused here instead of reaching the cast.
    // Only the large end is checked, so a tiny number such as 1e-50 narrows to 0 without a fault.
    if (std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
        return Fault(problem, JsonReadFault::kFloatRange);
    }
    out = static_cast<float>(number);
    return true;
}

bool ReadString(element value, std::string& out, Problem& problem) {
    std::string_view text;
    if (value.get_string().get(text) == simdjson::SUCCESS) {
        out.assign(text);
        return true;
    }
    // A null succeeds without touching `out`, and the `||` keeps WrongType from running for it.
    // Other types fail.
    return value.is_null() || WrongType(problem, JsonExpected::kString, value);
}

bool ReadOptionalString(element value, std::optional<std::string>& out, Problem& problem) {
    std::string_view text;
    if (value.get_string().get(text) == simdjson::SUCCESS) {
        // Assigning into a string that is already there lets a reused record keep that string's
        // buffer.
        if (out) {
            out->assign(text);
        } else {
            out.emplace(text);
        }
        return true;
    }
    if (value.is_null()) {
        out.reset();
        return true;
    }
    return WrongType(problem, JsonExpected::kString, value);
}

// A vector object, in one pass over its members. On failure `out` is left as it was.
template <class Vector>
[[gnu::always_inline]] inline bool ReadVector(element value, JsonReadMode mode, Vector& out,
                                              Problem& problem) {
    constexpr int kCount = std::is_same_v<Vector, Vec3> ? 3 : 2;
    object members;
    if (value.get_object().get(members) != simdjson::SUCCESS) {
        if (value.is_null()) {
            // Null is accepted before the mode is looked at, so Tolerant's demand for all
            // components applies to objects only.
            out = Vector{};
            return true;
        }
        return WrongType(problem, kCount == 3 ? JsonExpected::kVec3 : JsonExpected::kVec2, value);
    }
    // Starting from zeros is what gives a missing component its 0 in Exact mode.
    float components[kCount] = {};
    unsigned seen = 0;
    const auto end = members.end();
    for (auto member = members.begin(); member != end; ++member) {
        const std::string_view key = member.key();
        if (key.size() != 1) {
            continue;
        }
        // Maps "x", "y", "z" to 0, 1, 2. The result is unsigned, so a letter below 'x' wraps to a
        // huge index and the one test against kCount rejects both sides: 'a' gives -23, which
        // becomes 4294967273. Capital "X" is rejected the same way in both modes, and "z" is
        // skipped for a Vec2.
        const unsigned index = static_cast<unsigned char>(key[0]) - 'x';
        if (index >= kCount || (seen & (1u << index)) != 0) {
            continue;
        }
        // Marked before the value is read; a later duplicate of the same component is skipped
        // without even a type check.
        seen |= 1u << index;
        // A null component is refused like any other non-number, although a null vector is not.
        if (!ReadFloat(member.value(), components[index], problem)) {
            problem.component = static_cast<std::int8_t>(index);
            return false;
        }
    }
    // All present means 7 for a Vec3 and 3 for a Vec2. With {"x":1,"z":2} `seen` is 5, bit 1 is
    // clear, and "y" is reported; when several are missing, only the first in x, y, z order is
    // named.
    if (mode == JsonReadMode::Tolerant && seen != (1u << kCount) - 1) {
        const int missing = (seen & 1u) == 0 ? 0 : ((seen & 2u) == 0 ? 1 : 2);
        return Fault(problem, JsonReadFault::kLacks, missing);
    }
    if constexpr (kCount == 3) {
        out = {components[0], components[1], components[2]};
    } else {
        out = {components[0], components[1]};
    }
    return true;
}

}  // namespace

// After a failed parse the root is never opened, so the reader starts out failed with the parser's
// message and `opened_` stays false.
JsonReader::JsonReader(const JsonDocument& document, JsonReadMode mode) : mode_(mode) {
    if (!document.ok()) {
        failed_ = true;
        error_ = document.error();
        return;
    }
    Open(document.root());
}

JsonReader::JsonReader(element value, JsonReadMode mode) : mode_(mode) {
    Open(value);
}

void JsonReader::Open(element value) {
    if (value.get_object().get(object_) != simdjson::SUCCESS) {
        failed_ = true;
        error_ = std::string("the text is ") + Article(value.type()) + ", not a JSON object";
        return;
    }
    // Kept apart from `failed_` so that ForEachUnaskedMember still works after a member was
    // refused: the object itself is good.
    opened_ = true;
}

bool JsonReader::WasAsked(std::string_view key) const {
    for (std::size_t i = 0; i < askedCount_; ++i) {
        const bool same = mode_ == JsonReadMode::Exact ? asked_[i] == key
                                                       : EqualsIgnoringAsciiCase(asked_[i], key);
        if (same) {
            return true;
        }
    }
    return false;
}

bool JsonReader::Find(std::string_view name, element& value) {
    // Recorded before the failure check, so a reader over a bad text still lists its members.
    if (askedCount_ < asked_.size()) {
        // Stores a view, not a copy, so the name must outlive the reader. A name past the limit is
        // still looked up but not recorded, and WasAsked then does not know it.
        asked_[askedCount_++] = name;
    }
    if (failed_) {
        return false;
    }
    if (mode_ == JsonReadMode::Exact) {
        return object_.at_key(name).get(value) == simdjson::SUCCESS;
    }
    const auto end = object_.end();
    for (auto member = object_.begin(); member != end; ++member) {
        if (member.key_length() == name.size() && EqualsIgnoringAsciiCase(member.key(), name)) {
            value = member.value();
            return true;
        }
    }
    return false;
}

// One member through its value reader: absent leaves `out` alone, a refusal fails the read.
template <class T, class Read>
void JsonReader::ReadMember(std::string_view name, T& out, Read read) {
    element value;
    if (Find(name, value)) {
        if (Problem problem; !read(value, out, problem)) {
            Fail(name, problem);
        }
    }
}

void JsonReader::Member(std::string_view name, bool& out) {
    ReadMember(name, out, ReadBool);
}

void JsonReader::Member(std::string_view name, std::int32_t& out) {
    ReadMember(name, out, ReadInt32);
}

void JsonReader::Member(std::string_view name, float& out) {
    // Through a lambda: a direct call, so the forced inlining holds without the optimiser having
    // to see through a function pointer (it does not at -O1).
    ReadMember(name, out, [](element value, float& read, Problem& problem) {
        return ReadFloat(value, read, problem);
    });
}

void JsonReader::Member(std::string_view name, double& out) {
    ReadMember(name, out, ReadDouble);
}

void JsonReader::Member(std::string_view name, std::string& out) {
    ReadMember(name, out, ReadString);
}

void JsonReader::Member(std::string_view name, std::optional<std::string>& out) {
    ReadMember(name, out, ReadOptionalString);
}

// Bypasses ReadMember because ReadVector also needs the reader's mode, which the three-argument
// converter call has no place for.
void JsonReader::Member(std::string_view name, Vec2& out) {
    element value;
    if (Find(name, value)) {
        if (Problem problem; !ReadVector(value, mode_, out, problem)) {
            Fail(name, problem);
        }
    }
}

void JsonReader::Member(std::string_view name, Vec3& out) {
    element value;
    if (Find(name, value)) {
        if (Problem problem; !ReadVector(value, mode_, out, problem)) {
            Fail(name, problem);
        }
    }
}

void JsonReader::Member(std::string_view name, std::vector<Vec2>& out) {
    ReadList(name, out);
}

void JsonReader::Member(std::string_view name, std::vector<Vec3>& out) {
    ReadList(name, out);
}

// Replaces the list instead of appending. After a bad element, the elements read before it remain
// in `out`, so the contents count only when the reader is still ok.
template <class Vector>
void JsonReader::ReadList(std::string_view name, std::vector<Vector>& out) {
    element value;
    if (!Find(name, value)) {
        return;
    }
    // Cleared before the type is known: null gives an empty list, and so does a value of the wrong
    // type, along with the error. An absent member returned earlier and left the list alone.
    out.clear();
    if (value.is_null()) {
        return;
    }
    array items;
    if (value.get_array().get(items) != simdjson::SUCCESS) {
        Problem problem;
        WrongType(problem, JsonExpected::kList, value);
        Fail(name, problem);
        return;
    }
    // The count is stored with the array, so this is one allocation at most, and none once a
    // reused record has grown to the usual size.
    out.reserve(items.size());
    std::size_t index = 0;
    for (const element item : items) {
        Vector vector;
        if (Problem problem; !ReadVector(item, mode_, vector, problem)) {
            // The index goes into the path of the error, as in member "ListCorners"[2]."y" for the
            // third element.
            Fail(name, problem, &index);
            return;
        }
        out.push_back(vector);
        ++index;
    }
}

void JsonReader::Member(std::string_view name, std::map<std::string, std::string>& out) {
    element value;
    if (!Find(name, value)) {
        return;
    }
    out.clear();
    if (value.is_null()) {
        return;
    }
    object members;
    if (value.get_object().get(members) != simdjson::SUCCESS) {
        Problem problem;
        WrongType(problem, JsonExpected::kStringMap, value);
        Fail(name, problem);
        return;
    }
    ReadStringMap(members, name, out);
}

// Does not go through Find, so no names are recorded and ForEachUnaskedMember still visits these
// members. The empty name passed on makes Fail leave out the outer member.
void JsonReader::AllMembers(std::map<std::string, std::string>& out) {
    if (failed_) {
        return;
    }
    out.clear();
    ReadStringMap(object_, {}, out);
}

// Shared by the map form of Member and AllMembers, which clear `out` first. A null value is an
// error here, unlike for a string member, and entries stored before a bad one stay in the map.
void JsonReader::ReadStringMap(object members, std::string_view name,
                               std::map<std::string, std::string>& out) {
    for (const auto [key, value] : members) {
        std::string_view text;
        if (value.get_string().get(text) != simdjson::SUCCESS) {
            Problem problem;
            WrongType(problem, JsonExpected::kString, value);
            Fail(name, problem, nullptr, &key);
            return;
        }
        // The first of duplicate keys counts, as for record members.
        out.try_emplace(std::string(key), text);
    }
}

// Builds a path and then a reason. A string in "y" of the third list element gives: member
// "ListCorners"[2]."y": expected a number, found a string.
void JsonReader::Fail(std::string_view name, const Problem& problem, const std::size_t* index,
                      const std::string_view* key) {
    if (failed_) {
        return;
    }
    failed_ = true;
    error_ = "member ";
    if (!name.empty()) {
        error_ += '"';
        // Appended unescaped because the name is the caller's own literal; a map key is host text
        // and goes through AppendQuotedKey.
        error_ += name;
        error_ += '"';
    }
    if (index != nullptr) {
        error_ += '[';
        error_ += std::to_string(*index);
        error_ += ']';
    }
    if (key != nullptr) {
        if (!name.empty()) {
            error_ += '.';
        }
        AppendQuotedKey(error_, *key);
    }
    // A lacking component is named in the reason instead of the path, since the path should lead
    // to something present in the text.
    if (problem.component >= 0 && problem.fault != JsonReadFault::kLacks) {
        error_ += ".\"";
        error_ += kComponentNames[problem.component];
        error_ += '"';
    }
    error_ += ": ";
    switch (problem.fault) {
        case JsonReadFault::kWrongType:
            error_ += "expected ";
            error_ += Describe(problem.expected);
            error_ += ", found ";
            error_ += Article(problem.found);
            break;
        case JsonReadFault::kFraction:
            error_ += "expected a whole number, found a fraction";
            break;
        case JsonReadFault::kIntRange:
            error_ += "the number is outside the 32-bit integer range";
            break;
        case JsonReadFault::kFloatRange:
            error_ += "the number is outside the float range";
            break;
        case JsonReadFault::kLacks:
            error_ += "the vector lacks \"";
            error_ += kComponentNames[problem.component];
            error_ += '"';
            break;
        case JsonReadFault::kNone:
            break;
    }
}

// `error` is written only on failure; after a success the caller's string keeps whatever it held.
bool JsonReader::Finish(std::string& error) const {
    if (failed_) {
        error = error_;
    }
    return !failed_;
}

}  // namespace orrin::platform
