// The random seed of orrin_options: a host that gives one gets the same identifiers every run.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/Module.h"
#include "orrin/orrin.h"
#include "platform/runtime/Random.h"
#include "support/TestHost.h"

namespace orrin {
namespace {

using testing::TestHost;

// The first identifiers a module started with these seed members makes.
std::vector<std::string> FirstIdentifiers(int32_t hasSeed, std::uint64_t seed) {
    TestHost host([&](orrin_options& options) {
        options.has_random_seed = hasSeed;
        options.random_seed = seed;
    });
    api::Module::Entry entry(host.module()->module);
    return {platform::Random::NewUuid(), platform::Random::NewUuid()};
}

TEST(RandomSeedApiTest, TheSameSeedGivesTheSameIdentifiersAndAnotherSeedOthers) {
    const auto first = FirstIdentifiers(1, 42);
    EXPECT_EQ(FirstIdentifiers(1, 42), first);
    EXPECT_NE(FirstIdentifiers(1, 43), first);
    EXPECT_NE(first[0], first[1]) << "a seeded sequence still moves on";
}

TEST(RandomSeedApiTest, ZeroAndTheLargestSeedAreSeedsLikeAnyOther) {
    for (std::uint64_t seed : {std::uint64_t{0}, UINT64_MAX}) {
        EXPECT_EQ(FirstIdentifiers(1, seed), FirstIdentifiers(1, seed)) << seed;
    }
}

TEST(RandomSeedApiTest, WithoutTheFlagTheSeedIsNotRead) {
    // Two unseeded modules draw from the entropy source, whatever random_seed holds.
    EXPECT_NE(FirstIdentifiers(0, 42), FirstIdentifiers(0, 42));
}

TEST(RandomSeedApiTest, TheSeedTakesNothingElseFromTheStart) {
    TestHost host([](orrin_options& options) {
        options.has_random_seed = 1;
        options.random_seed = 7;
    });
    ASSERT_NE(host.module(), nullptr);
    EXPECT_EQ(host.CallsTo("onOrrinLoaded").size(), 1u);
    EXPECT_TRUE(host.Errors().empty());
}

}  // namespace
}  // namespace orrin
