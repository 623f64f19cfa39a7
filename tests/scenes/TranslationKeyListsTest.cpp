#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "scenes/TranslationKeyLists.h"
#include "support/EngineFixture.h"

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

}  // namespace
}  // namespace orrin
