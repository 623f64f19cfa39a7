/*
 * Checks the object that parses an incoming text and holds the result while it is being handled. A
 * caller tests ok(), reads the common members as a probe to learn the type, then reads the full
 * record from the same document. With a player running, messages that follow one another share one
 * document, while a message that arrives during another gets a different one. Without a player,
 * parsing still works.
 */
#include "bridge/messages/IncomingMessage.h"

#include <gtest/gtest.h>

#include <string>

#include "bridge/messages/InitConfigMessage.h"
#include "bridge/messages/MessageReader.h"
#include "platform/json/JsonDocument.h"
#include "support/EngineFixture.h"

namespace orrin {
namespace {

class IncomingMessageTest : public testing::EngineFixture {};

TEST_F(IncomingMessageTest, TheProbeAndTheRecordReadTheSameParse) {
    IncomingMessage message(R"({"Type": 6, "IsLidarCompatible": true})");
    ASSERT_TRUE(message.ok());
    EXPECT_EQ(message.error(), "");
    std::string error;
    NativeMessage probe;
    ASSERT_TRUE(ReadNativeMessage(message.document(), probe, error)) << error;
    ASSERT_EQ(probe.Type, NativeMessage::TYPE_CONFIG_INIT);
    InitConfigMessage config;
    ASSERT_TRUE(ReadInitConfigMessage(message.document(), config, error)) << error;
    EXPECT_TRUE(config.IsLidarCompatible);
}

TEST_F(IncomingMessageTest, AnUnparsableTextGivesOneErrorLine) {
    IncomingMessage message("{\"Type\": 1");
    ASSERT_FALSE(message.ok());
    // The whole error list is compared below, so this call must be the one source of the line: the
    // constructor leaves reporting to its caller.
    IncomingMessage::LogUnreadable(message.error());
    EXPECT_EQ(bridge.errors, std::vector<std::string>{"Unreadable message: the text is not JSON"});
}

TEST_F(IncomingMessageTest, MessagesOneAfterAnotherShareTheModulesDocument) {
    const platform::JsonDocument* first = nullptr;
    {
        IncomingMessage message(R"({"Type": 1})");
        // The address is kept for comparison only. The block ends this message before the next one
        // starts, which is what frees the document for reuse.
        first = &message.document();
    }
    IncomingMessage message(R"({"Type": 2})");
    EXPECT_EQ(&message.document(), first);
}

TEST_F(IncomingMessageTest, AMessageArrivingWhileAnotherIsReadDoesNotDisturbIt) {
    IncomingMessage outer(R"({"Type": 1, "Id": "outer"})");
    {
        // A host that answers a call by sending a message at once, in the middle of the outer one.
        IncomingMessage inner(R"({"Type": 2, "Id": "inner, and long enough to need more room"})");
        ASSERT_TRUE(inner.ok());
        EXPECT_NE(&inner.document(), &outer.document());
        NativeMessage probe;
        std::string error;
        ASSERT_TRUE(ReadNativeMessage(inner.document(), probe, error)) << error;
        EXPECT_EQ(probe.Id, "inner, and long enough to need more room");
    }
    // The outer message is read only now, after the inner one has been parsed and destroyed. Had
    // they shared a document, the probe would find the inner id or nothing usable.
    NativeMessage probe;
    std::string error;
    ASSERT_TRUE(ReadNativeMessage(outer.document(), probe, error)) << error;
    EXPECT_EQ(probe.Id, "outer");
}

TEST(IncomingMessageWithoutPlayerTest, ParsesIntoADocumentOfItsOwn) {
    // The rest of the test means something only without a player, so one left over from elsewhere
    // stops it here.
    ASSERT_EQ(platform::Player::TryCurrent(), nullptr);
    IncomingMessage message(R"({"Type": 100})");
    ASSERT_TRUE(message.ok());
    NativeMessage probe;
    std::string error;
    ASSERT_TRUE(ReadNativeMessage(message.document(), probe, error)) << error;
    EXPECT_EQ(probe.Type, NativeMessage::TYPE_BOOTSTRAP_AR);
    IncomingMessage::LogUnreadable("nobody to tell");  // no player: nothing happens
}

}  // namespace
}  // namespace orrin
