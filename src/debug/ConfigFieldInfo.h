#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

namespace orrin {

// One member of a configuration record, named, with its type: it reads the member's value as
// text and writes a value of its type into a record it is given. The editor's cells hold one
// each; a field never holds a record, so one description serves every record of its kind.
class ConfigFieldInfo {
public:
    enum class Type { Bool, Int32, Float, String, Other };
    // A value of one of the types a field can take.
    using Value = std::variant<bool, int32_t, float, std::string>;

    // A field of `Record` whose member `member` is called `name`. `path` is the name the field
    // goes by among every configuration value: the name itself for the outer record, the nested
    // record's name and a dot before it for a nested one ("AiConfig.LiveTrackingFps").
    template <class Record, class Member>
    static ConfigFieldInfo Of(std::string_view name, std::string_view path,
                              Member Record::*member) {
        ConfigFieldInfo field(name, path, TypeOf<Member>(), &RecordTag<Record>);
        if constexpr (kEditable<Member>) {
            field.read_ = [member](const void* record) {
                return TextOf(Value(static_cast<const Record*>(record)->*member));
            };
            field.write_ = [member](void* record, const Value& value) {
                const Member* typed = std::get_if<Member>(&value);
                if (typed == nullptr) {
                    return false;
                }
                static_cast<Record*>(record)->*member = *typed;
                return true;
            };
        }
        return field;
    }

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    Type type() const { return type_; }

    // Whether the field is a member of `Record`.
    template <class Record>
    bool IsFieldOf() const {
        return owner_ == &RecordTag<Record>;
    }

    // The member's value in `record` as text (see TextOf); empty for a field of another record
    // or of a type the editor does not edit.
    template <class Record>
    std::string ReadText(const Record& record) const {
        return IsFieldOf<Record>() && read_ ? read_(&record) : std::string();
    }

    // Writes `value` into the member of `record`. False, and the record as it was, when the
    // field is of another record, of another type than the value's, or of a type the editor
    // does not edit.
    template <class Record>
    bool Write(Record& record, const Value& value) const {
        return IsFieldOf<Record>() && write_ && write_(&record, value);
    }

    // The text form of a value: flags "True" or "False", numbers in the configuration's general
    // format, strings as they are.
    static std::string TextOf(const Value& value);
    // Reads `text` as a value of `type`, all of it: a flag is "true" or "false" in any case; a
    // 32-bit integer or a finite float takes no leading or trailing characters that are not
    // part of the number; a string is the text as it is. None when the text does not read so,
    // and always for Other.
    static std::optional<Value> Parse(Type type, std::string_view text);
    // "bool", "int32", "float", "string" or "other", for log lines.
    static std::string_view TypeName(Type type);

private:
    template <class Record>
    static inline const char RecordTag = 0;

    template <class Member>
    static constexpr bool kEditable =
        std::is_same_v<Member, bool> || std::is_same_v<Member, int32_t> ||
        std::is_same_v<Member, float> || std::is_same_v<Member, std::string>;

    template <class Member>
    static constexpr Type TypeOf() {
        if constexpr (std::is_same_v<Member, bool>) {
            return Type::Bool;
        } else if constexpr (std::is_same_v<Member, int32_t>) {
            return Type::Int32;
        } else if constexpr (std::is_same_v<Member, float>) {
            return Type::Float;
        } else if constexpr (std::is_same_v<Member, std::string>) {
            return Type::String;
        } else {
            return Type::Other;
        }
    }

    ConfigFieldInfo(std::string_view name, std::string_view path, Type type, const char* owner)
        : name_(name), path_(path), type_(type), owner_(owner) {}

    std::string name_;
    std::string path_;
    Type type_;
    const char* owner_;
    std::function<std::string(const void*)> read_;
    std::function<bool(void*, const Value&)> write_;
};

}  // namespace orrin
