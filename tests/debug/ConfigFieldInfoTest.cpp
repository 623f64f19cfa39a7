// How the editor reads a typed text as a value of a field's type, and a field of a record that
// has a 32-bit integer.

#include "debug/ConfigFieldInfo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orrin {
namespace {

using Type = ConfigFieldInfo::Type;
using Value = ConfigFieldInfo::Value;

struct FieldParseCase {
    Type type;
    std::string text;
    std::optional<Value> expected;  // none: the text does not read as the type
};

class ConfigFieldInfoParseTest : public ::testing::TestWithParam<FieldParseCase> {};

TEST_P(ConfigFieldInfoParseTest, ReadsTheWholeTextOrNothing) {
    const FieldParseCase& c = GetParam();
    EXPECT_EQ(ConfigFieldInfo::Parse(c.type, c.text), c.expected)
        << ConfigFieldInfo::TypeName(c.type) << " \"" << c.text << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ConfigFieldInfoParseTest,
    ::testing::Values(FieldParseCase{Type::Bool, "TRUE", Value(true)},
                      FieldParseCase{Type::Bool, "false", Value(false)},
                      FieldParseCase{Type::Bool, "False", Value(false)},
                      FieldParseCase{Type::Bool, "yes", std::nullopt},
                      FieldParseCase{Type::Bool, "1", std::nullopt},
                      FieldParseCase{Type::Bool, " true", std::nullopt},
                      FieldParseCase{Type::Bool, "", std::nullopt},
                      FieldParseCase{Type::Int32, "42", Value(int32_t{42})},
                      FieldParseCase{Type::Int32, "-7", Value(int32_t{-7})},
                      FieldParseCase{Type::Int32, "2147483647", Value(int32_t{2147483647})},
                      FieldParseCase{Type::Int32, "2147483648", std::nullopt},
                      FieldParseCase{Type::Int32, "12abc", std::nullopt},
                      FieldParseCase{Type::Int32, "1.5", std::nullopt},
                      FieldParseCase{Type::Int32, "", std::nullopt},
                      FieldParseCase{Type::Float, "1e-3", Value(1e-3f)},
                      FieldParseCase{Type::Float, "0.6", Value(0.6f)},
                      FieldParseCase{Type::Float, "-2", Value(-2.0f)},
                      FieldParseCase{Type::Float, "1E-05", Value(1e-5f)},
                      FieldParseCase{Type::Float, "abc", std::nullopt},
                      FieldParseCase{Type::Float, "1.5x", std::nullopt},
                      FieldParseCase{Type::Float, "nan", std::nullopt},
                      FieldParseCase{Type::Float, "inf", std::nullopt},
                      FieldParseCase{Type::Float, "1e39", std::nullopt},
                      FieldParseCase{Type::Float, "", std::nullopt},
                      FieldParseCase{Type::String, "#ff0000", Value(std::string("#ff0000"))},
                      FieldParseCase{Type::String, "", Value(std::string())},
                      FieldParseCase{Type::Other, "anything", std::nullopt}),
    [](const ::testing::TestParamInfo<FieldParseCase>& info) {
        // The type and the case's place: texts such as "1.5x" make no test name.
        return std::string(ConfigFieldInfo::TypeName(info.param.type)) + "_" +
               std::to_string(info.index);
    });

// A record with the one type the configuration records have none of.
struct FieldInfoCounterRecord {
    int32_t Count = 3;
    float Ratio = 0.5f;
};

TEST(ConfigFieldInfoTest, AnIntegerFieldReadsAndWritesItsMember) {
    const ConfigFieldInfo count =
        ConfigFieldInfo::Of("Count", "Count", &FieldInfoCounterRecord::Count);
    EXPECT_EQ(count.type(), Type::Int32);
    FieldInfoCounterRecord record;
    EXPECT_EQ(count.ReadText(record), "3");

    const std::optional<Value> value = ConfigFieldInfo::Parse(count.type(), "-2147483648");
    ASSERT_TRUE(value);
    EXPECT_TRUE(count.Write(record, *value));
    EXPECT_EQ(record.Count, INT32_MIN);
    EXPECT_EQ(count.ReadText(record), "-2147483648");
    EXPECT_EQ(record.Ratio, 0.5f) << "the other member stays";

    EXPECT_FALSE(count.Write(record, Value(2.0f))) << "a float is no integer";
    EXPECT_EQ(record.Count, INT32_MIN);
}

TEST(ConfigFieldInfoTest, AMemberOfAnotherTypeIsOtherAndNeitherReadsNorWrites) {
    struct Nested {};
    struct Holder {
        Nested Inner;
    } holder;
    const ConfigFieldInfo inner = ConfigFieldInfo::Of("Inner", "Inner", &Holder::Inner);
    EXPECT_EQ(inner.type(), Type::Other);
    EXPECT_EQ(inner.ReadText(holder), "");
    EXPECT_FALSE(inner.Write(holder, Value(true)));
}

}  // namespace
}  // namespace orrin
