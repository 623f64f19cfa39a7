/*
 * Checks the readers for the members common to all messages, for the catalog selection and for
 * translations. ReadMessage runs one reader over a text and returns an empty string or the reason
 * for the failure. The first two readers look up fixed names in exact case and ignore others,
 * while the translations map takes every member of its object as an entry. Records and maps filled
 * beforehand show that nothing from an earlier message is left after a read.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "bridge/WallItemCatalogSelection.h"
#include "bridge/messages/MessageReader.h"
#include "bridge/messages/NativeMessage.h"
#include "bridge/messages/ReadMessage.h"
#include "bridge/messages/TranslationsNativeMessage.h"

namespace orrin {
namespace {

using testing::ReadMessage;

TEST(NativeMessageReadTest, TheProbeReadsTheCommonMembersExactly) {
    NativeMessage probe;
    ASSERT_EQ(ReadMessage(&ReadNativeMessage,
                          R"({"Id": "abc", "Timestamp": 1712345678.5, "Type": 101, "Extra": [1]})",
                          probe),
              "");
    EXPECT_EQ(probe.Id, "abc");
    // Needs a double: near this value a float can only step by 128, so the half second and much
    // more would be lost.
    EXPECT_EQ(probe.Timestamp, 1712345678.5);
    EXPECT_EQ(probe.Type, NativeMessage::TYPE_BOOTSTRAP_SENSOR);
}

struct ProbeCase {
    const char* text;
    int32_t type;
};

// A missing type is not an error but reads as 0, and so does a name in another case. The number
// 5.0 is accepted as 5, since what counts is that the value is whole, not how it is written.
TEST(NativeMessageReadTest, AProbeWithoutAnExactTypeReadsAsTypeZero) {
    const ProbeCase cases[] = {
        {R"({})", 0},
        {R"({"type": 101})", 0},
        {R"({"TYPE": 5, "Id": null})", 0},
        {R"({"Type": 5.0})", 5},
    };
    for (const ProbeCase& c : cases) {
        SCOPED_TRACE(c.text);
        NativeMessage probe;
        probe.Type = 77;  // a reused record forgets the previous message
        ASSERT_EQ(ReadMessage(&ReadNativeMessage, c.text, probe), "");
        EXPECT_EQ(probe.Type, c.type);
    }
}

TEST(NativeMessageReadTest, AnUnreadableProbeSaysWhy) {
    // The probe fails on any bad common member, so a wrong "Id" makes the message unreadable
    // although its type is fine. A text that is no object is described as a whole, without a
    // member name, and an empty text has its own wording.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"Type": "101"})", R"(member "Type": expected a whole number, found a string)"},
        {R"({"Type": 1.5})", R"(member "Type": expected a whole number, found a fraction)"},
        {R"({"Type": null})", R"(member "Type": expected a whole number, found null)"},
        {R"({"Id": 7, "Type": 1})", R"(member "Id": expected a string, found a number)"},
        {R"({"Timestamp": "now"})", R"(member "Timestamp": expected a number, found a string)"},
        {R"([{"Type": 1}])", "the text is an array, not a JSON object"},
        {R"("Type")", "the text is a string, not a JSON object"},
        {"101", "the text is a number, not a JSON object"},
        {"Type=1", "the text is not JSON"},
        {"", "the text is empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        NativeMessage probe;
        EXPECT_EQ(ReadMessage(&ReadNativeMessage, c.text, probe), c.error);
    }
}

struct SelectionCase {
    const char* text;
    bool isDoor;
    bool isDoubleDoor;
    bool shouldDelete;
};

// IsDoor holds for "door" and "double_door", IsDoubleDoor for the second alone, and both compare
// case, so "Door" is neither. ShouldDeleteObject looks only at the subtype: empty, null and
// missing all mean deletion, whatever the symbol is.
TEST(WallItemCatalogSelectionReadTest, ItsTestsAfterReading) {
    const SelectionCase cases[] = {
        {R"({"Type": 2, "SymbolType": "door", "Subtype": "single_left"})", true, false, false},
        {R"({"Type": 2, "SymbolType": "double_door", "Subtype": "sliding"})", true, true, false},
        {R"({"Type": 2, "SymbolType": "window", "Subtype": "tilt"})", false, false, false},
        {R"({"Type": 2, "SymbolType": "outlet", "Subtype": ""})", false, false, true},
        {R"({"Type": 2, "SymbolType": "door", "Subtype": null})", true, false, true},
        {R"({"Type": 2, "SymbolType": "door"})", true, false, true},
        // Exact reading: these names are not the record's.
        {R"({"Type": 2, "symbolType": "door", "subtype": "x"})", false, false, true},
        {R"({"Type": 2, "SymbolType": "Door", "Subtype": "x"})", false, false, false},
        {R"({"Type": 2, "SymbolType": null, "Subtype": "x"})", false, false, false},
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.text);
        WallItemCatalogSelection selection;
        // With this value left in place, the cases without a subtype would not ask for deletion.
        selection.Subtype = "left from before";
        ASSERT_EQ(ReadMessage(&ReadWallItemCatalogSelection, c.text, selection), "");
        EXPECT_EQ(selection.Type, NativeMessage::TYPE_WINDOOR_SYMBOL_CHANGED);
        EXPECT_EQ(selection.IsDoor(), c.isDoor);
        EXPECT_EQ(selection.IsDoubleDoor(), c.isDoubleDoor);
        EXPECT_EQ(selection.ShouldDeleteObject(), c.shouldDelete);
    }
}

TEST(WallItemCatalogSelectionReadTest, AWrongTypeIsUnreadable) {
    WallItemCatalogSelection selection;
    EXPECT_EQ(ReadMessage(&ReadWallItemCatalogSelection, R"({"SymbolType": "door", "Subtype": 3})",
                          selection),
              R"(member "Subtype": expected a string, found a number)");
}

TEST(TranslationsMapReadTest, EveryMemberIsAKeyExactlyAsWritten) {
    // The old entry has to be gone after the read, because the map is replaced and not merged.
    std::map<std::string, std::string> translations{{"stale", "gone"}};
    ASSERT_EQ(ReadMessage(&ReadTranslationsMap,
                          R"({"ar_warning_too_dark_title": "Too dark",
                              "AR_Warning_Too_Dark_Title": "Other key",
                              "Type": "not a type here", "with_placeholder": "{0} m"})",
                          translations),
              "");
    // Two keys that differ only in case stay separate entries, and "Type" is a key like the
    // others. The placeholder is kept as text and not filled in.
    EXPECT_EQ(translations,
              (std::map<std::string, std::string>{{"ar_warning_too_dark_title", "Too dark"},
                                                  {"AR_Warning_Too_Dark_Title", "Other key"},
                                                  {"Type", "not a type here"},
                                                  {"with_placeholder", "{0} m"}}));
}

TEST(TranslationsMapReadTest, ANonStringValueOrANonObjectIsUnreadable) {
    // Since "Type" is an ordinary key here, a numeric type makes the text unreadable as a plain
    // map. The valid entry "a" before it does not save the read.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"a": "x", "Type": 0})", R"(member "Type": expected a string, found a number)"},
        {R"({"a": null})", R"(member "a": expected a string, found null)"},
        {R"({"a": {"b": "c"}})", R"(member "a": expected a string, found an object)"},
        {R"([["a", "x"]])", "the text is an array, not a JSON object"},
        {"{", "the text is not JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::map<std::string, std::string> translations;
        EXPECT_EQ(ReadMessage(&ReadTranslationsMap, c.text, translations), c.error);
    }
}

// In the wrapped form "Type" stands beside the map, so it may be a number and does not become an
// entry.
TEST(TranslationsNativeMessageReadTest, ReadsTheWrappedMap) {
    TranslationsNativeMessage message;
    ASSERT_EQ(
        ReadMessage(&ReadTranslationsNativeMessage,
                    R"({"Type": 0, "Translations": {"Key": "Text", "key": "text"}})", message),
        "");
    EXPECT_EQ(message.Translations,
              (std::map<std::string, std::string>{{"Key", "Text"}, {"key", "text"}}));
    // The error joins both levels, first the wrapping member and then the key inside it, so a bad
    // entry can be found in a long list.
    EXPECT_EQ(ReadMessage(&ReadTranslationsNativeMessage,
                          R"({"Type": 0, "Translations": {"Key": 1}})", message),
              R"(member "Translations"."Key": expected a string, found a number)");
}

}  // namespace
}  // namespace orrin
