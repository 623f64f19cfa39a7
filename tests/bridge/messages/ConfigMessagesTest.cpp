/*
 * Checks the two configuration messages a host can send, both made up of bool members. Each text
 * is read into a record, and the test looks at the values or at the error returned. Names have to
 * match exactly, and a member that is left out falls back to its default even when the record held
 * another value before.
 */
#include <gtest/gtest.h>

#include <string>

#include "bridge/messages/ArConfigurationMessage.h"
#include "bridge/messages/InitConfigMessage.h"
#include "bridge/messages/ReadMessage.h"

namespace orrin {
namespace {

using testing::ReadMessage;

struct InitConfigCase {
    const char* text;
    bool isLidarCompatible;
    bool canInsertObjects;
};

// The last case mixes both outcomes: the name in capitals is ignored and stays false, while the
// correctly written member beside it is still read as true.
TEST(InitConfigMessageTest, TakesOnlyExactNamesAndDefaultsToFalse) {
    const InitConfigCase cases[] = {
        {R"({"Type": 6, "IsLidarCompatible": true, "CanInsertObjects": true})", true, true},
        {R"({"Type": 6, "IsLidarCompatible": true})", true, false},
        {R"({"Type": 6})", false, false},
        {R"({"Type": 6, "isLidarCompatible": true, "canInsertObjects": true})", false, false},
        {R"({"Type": 6, "ISLIDARCOMPATIBLE": true, "CanInsertObjects": true})", false, true},
    };
    for (const InitConfigCase& c : cases) {
        SCOPED_TRACE(c.text);
        InitConfigMessage message;
        message.IsLidarCompatible = true;  // a reused record starts again from the defaults
        message.CanInsertObjects = true;
        ASSERT_EQ(ReadMessage(&ReadInitConfigMessage, c.text, message), "");
        EXPECT_EQ(message.Type, NativeMessage::TYPE_CONFIG_INIT);
        EXPECT_EQ(message.IsLidarCompatible, c.isLidarCompatible);
        EXPECT_EQ(message.CanInsertObjects, c.canInsertObjects);
    }
}

TEST(InitConfigMessageTest, AWrongTypeIsUnreadable) {
    InitConfigMessage message;
    EXPECT_EQ(ReadMessage(&ReadInitConfigMessage, R"({"Type": 6, "CanInsertObjects": 1})", message),
              R"(member "CanInsertObjects": expected a bool, found a number)");
    // Null does not stand for the default here. A bool has to be left out to get false; sending it
    // as null makes the message unreadable, just as the number 1 does.
    EXPECT_EQ(
        ReadMessage(&ReadInitConfigMessage, R"({"Type": 6, "IsLidarCompatible": null})", message),
        R"(member "IsLidarCompatible": expected a bool, found null)");
}

// The name without the first "r" in "Electrical" is the one hosts must send. A message without
// "Type" can still be read and reports type 0.
TEST(ArConfigurationMessageTest, ReadsTheMisspelledNameOnly) {
    ArConfigurationMessage message;
    ASSERT_EQ(
        ReadMessage(&ReadArConfigurationMessage, R"({"IsUsingUsElecticalSymbols": true})", message),
        "");
    EXPECT_TRUE(message.IsUsingUsElecticalSymbols);
    EXPECT_EQ(message.Type, 0);

    ASSERT_EQ(ReadMessage(&ReadArConfigurationMessage,
                          R"({"Type": 10, "IsUsingUsElectricalSymbols": true})", message),
              "");
    // The first read left this true. The usual spelling is an unknown name to the reader, so the
    // member goes back to false and no error is raised.
    EXPECT_FALSE(message.IsUsingUsElecticalSymbols);
    EXPECT_EQ(message.Type, NativeMessage::TYPE_AR_CONFIG);

    EXPECT_EQ(ReadMessage(&ReadArConfigurationMessage, R"({"IsUsingUsElecticalSymbols": "true"})",
                          message),
              R"(member "IsUsingUsElecticalSymbols": expected a bool, found a string)");
}

}  // namespace
}  // namespace orrin
