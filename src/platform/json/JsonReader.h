#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <simdjson.h>

#include "platform/json/JsonDocument.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace orrin::platform {

struct JsonReadProblem;

// How a JsonReader matches member names and how strict it is about vectors. Hosts built on
// different serialisers send slightly different texts, and each message kind has its own rule.
enum class JsonReadMode : std::uint8_t {
    // A member is taken only when its name matches exactly, letter case included. A Vec2 or Vec3
    // object that lacks a component reads that component as 0.
    Exact,
    // A member also matches when its name differs only in ASCII letter case; when several do,
    // the first in document order wins (even over a later exact match). A Vec3 must be null
    // (the zero vector) or an object with all of "x", "y" and "z" (exact names, any order); one
    // that lacks a component is an error. Vec2 likewise with "x" and "y".
    Tolerant,
};

// Reads the members of one JSON object into a record, so a record's reading is its member list:
//
//     JsonReader reader(document, JsonReadMode::Exact);
//     reader.Member("IsDoor", out.IsDoor);
//     reader.Member("ListCorners", out.ListCorners);
//     return reader.Finish(error);
//
// Rules for every mode:
// - An absent member leaves its target as it was (the record's default). Members the record does
//   not ask for are ignored. Of duplicate names the first in document order counts.
// - A value of the wrong JSON type fails the read with an error text naming the member. The first
//   failure is kept and every later Member call does nothing.
// - int32_t takes integral numbers in the 32-bit range, also when written as 7.0 or 1e3; 1.5 and
//   1e10 fail. float and double take any number (float fails beyond the float range, rather than
//   turning into infinity).
// - null: a string stays as it was (empty), an optional string becomes none, a list or map
//   becomes empty, a vector becomes zero. null for a bool or a number is an error like any other
//   wrong type: there is no value to give it, and a silent false or 0 would look like data.
// - Elements of a Vec2/Vec3 list follow the vector rules; null elements are zero vectors.
//
// The reader refers into the document, which must outlive it and not be re-parsed meanwhile.
class JsonReader {
public:
    // Over the document's root, which must be a JSON object; a failed parse carries its error.
    JsonReader(const JsonDocument& document, JsonReadMode mode);
    // Over `value`, which must be a JSON object.
    JsonReader(simdjson::dom::element value, JsonReadMode mode);

    void Member(std::string_view name, bool& out);
    void Member(std::string_view name, std::int32_t& out);
    void Member(std::string_view name, float& out);
    void Member(std::string_view name, double& out);
    void Member(std::string_view name, std::string& out);
    void Member(std::string_view name, std::optional<std::string>& out);
    void Member(std::string_view name, Vec2& out);
    void Member(std::string_view name, Vec3& out);
    void Member(std::string_view name, std::vector<Vec2>& out);
    void Member(std::string_view name, std::vector<Vec3>& out);
    // An object of string values; its keys are taken exactly as written, in either mode.
    void Member(std::string_view name, std::map<std::string, std::string>& out);

    // The reader's own object as a map: every member is a key, exactly as written, and every value
    // must be a string. `out` is replaced.
    void AllMembers(std::map<std::string, std::string>& out);

    // The member names this reader was asked for, in the order asked (at most kMaxAskedNames are
    // kept; more is not a record of ours). Tools list a record's members from it, and a host can
    // be told which of its members no reader knows. The names are the caller's: string literals.
    static constexpr std::size_t kMaxAskedNames = 32;
    std::span<const std::string_view> askedNames() const { return {asked_.data(), askedCount_}; }
    // Appends `key` to `out` quoted, its control characters escaped and a long key cut short, so
    // a host's text can go into one log line.
    static void AppendQuotedKey(std::string& out, std::string_view key);
    // Whether `key` names a member this reader was asked for, compared as its mode compares.
    bool WasAsked(std::string_view key) const;
    // Calls visit(key) for each member of the object that no Member call asked for, in document
    // order; nothing when the text did not read as an object.
    template <class Visit>
    void ForEachUnaskedMember(Visit visit) const {
        if (!opened_) {
            return;
        }
        for (const auto member : object_) {
            if (!WasAsked(member.key)) {
                visit(member.key);
            }
        }
    }

    JsonReadMode mode() const { return mode_; }
    bool ok() const { return !failed_; }
    // The first failure's text; empty while ok().
    const std::string& error() const { return error_; }
    // ok(), and on failure the first error copied into `error`.
    bool Finish(std::string& error) const;

private:
    void Open(simdjson::dom::element value);
    // The value of the member called `name` under this reader's mode; false when absent or when
    // the reader has already failed.
    bool Find(std::string_view name, simdjson::dom::element& value);
    template <class T, class Read>
    void ReadMember(std::string_view name, T& out, Read read);
    template <class Vector>
    void ReadList(std::string_view name, std::vector<Vector>& out);
    void ReadStringMap(simdjson::dom::object object, std::string_view name,
                       std::map<std::string, std::string>& out);
    // Keeps the first failure as the error text: the member, the list index and the map key
    // where there are any, then what was wrong.
    void Fail(std::string_view name, const JsonReadProblem& problem,
              const std::size_t* index = nullptr, const std::string_view* key = nullptr);

    simdjson::dom::object object_;
    JsonReadMode mode_;
    bool opened_ = false;
    std::array<std::string_view, kMaxAskedNames> asked_{};
    std::size_t askedCount_ = 0;
    bool failed_ = false;
    std::string error_;
};

}  // namespace orrin::platform
