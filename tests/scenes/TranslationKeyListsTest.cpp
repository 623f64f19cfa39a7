/*
 * Guards the lists of translation keys against the interface that uses them. The first test
 * compares the lists with each other: the bootstrap list must contain the keys of both capture
 * lists, without duplicates. The second starts a real module, opens the capture scene by message
 * and collects the keys of the labels found there, to compare them with the AR list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "api/Module.h"
#include "platform/runtime/Player.h"
#include "scenes/TranslationKeyLists.h"
#include "support/EngineFixture.h"
#include "support/TestHost.h"
#include "ui/TranslatableComponent.h"

namespace orrin {
namespace {

class TranslationKeyListsTest : public testing::EngineFixture {};

TEST_F(TranslationKeyListsTest, ShippedListsHoldTheModulesKeysAndTheFirstSceneAsksForEachOnce) {
    const auto ar = TranslationKeyLists::ArCapture().ListKeysToLoad;
    const auto sensor = TranslationKeyLists::SensorCapture().ListKeysToLoad;
    const auto bootstrap = TranslationKeyLists::Bootstrap().ListKeysToLoad;
    EXPECT_THAT(ar, ::testing::Contains("ar_warning_too_dark_title"));
    EXPECT_THAT(ar, ::testing::Contains("Capture_CeilingObjectTooClose"));
    EXPECT_THAT(sensor, ::testing::Contains("WrongSequence_DoNotStartAWallAfterClosingADoor"));

    // A set drops repeated keys, so equal sizes prove that the list has none.
    const std::set<std::string> unique(bootstrap.begin(), bootstrap.end());
    EXPECT_EQ(unique.size(), bootstrap.size()) << "no key is asked for twice";
    for (const auto& key : ar) {
        EXPECT_EQ(unique.count(key), 1u) << key;
    }
    for (const auto& key : sensor) {
        EXPECT_EQ(unique.count(key), 1u) << key;
    }
    EXPECT_TRUE(bridge.errors.empty());
}

// A label whose key the scene does not ask for shows the bare key to the user for good.
TEST(TranslationKeyListsSceneTest, EveryTranslatedLabelOfTheArCaptureAsksForItsKey) {
    testing::TestHost host;
    // The capture scene is opened as a host would do it, by a message to the bootstrap scene's
    // object.
    host.Send("BootstrapScene", "OnNativeMessageReceived", R"({"Type":100})");
    const auto ar = TranslationKeyLists::ArCapture().ListKeysToLoad;
    const std::set<std::string> asked(ar.begin(), ar.end());
    std::set<std::string> labelled;
    {
        // The entry lasts for this block only, while the current player's scenes are walked. The
        // keys are copied into labelled, so they can be compared after it has ended.
        api::Module::Entry entry(host.module()->module);
        for (const auto& scene : platform::Player::Current().scenes()) {
            for (const auto& object : scene->objects()) {
                if (const auto* label = object->GetComponent<TranslatableComponent>()) {
                    labelled.insert(label->StringRes);
                }
            }
        }
    }
    // Without this, a scene with no labels would pass the loop below without checking anything.
    ASSERT_FALSE(labelled.empty());
    for (const std::string& key : labelled) {
        EXPECT_EQ(asked.count(key), 1u) << key;
    }
}

}  // namespace
}  // namespace orrin
