#include "platform/runtime/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/HostBridge.h"
#include "platform/runtime/Player.h"
#include "support/EngineFixture.h"
#include "support/UuidCheck.h"

namespace orrin::platform {
namespace {

using RandomTest = orrin::testing::EngineFixture;

using testing::IsVersionFourUuid;

std::vector<std::string> Uuids(int count) {
    std::vector<std::string> uuids;
    for (int i = 0; i < count; ++i) {
        uuids.push_back(Random::NewUuid());
    }
    return uuids;
}

TEST_F(RandomTest, UuidsAreVersionFourTextWithTheRfcVariant) {
    std::set<char> variants;
    for (const std::string& uuid : Uuids(500)) {
        ASSERT_EQ(uuid.size(), Random::kUuidLength) << uuid;
        ASSERT_TRUE(IsVersionFourUuid(uuid)) << uuid;
        variants.insert(uuid[19]);
    }
    // The two free variant bits are random, not stuck.
    EXPECT_EQ(variants, (std::set<char>{'8', '9', 'a', 'b'}));
}

TEST(UuidFormTest, TheCheckRejectsNearMisses) {
    EXPECT_TRUE(IsVersionFourUuid("2245bd5f-bb68-4f68-a2eb-92502318fa4e"));
    const char* misses[] = {
        "2245BD5F-BB68-4F68-A2EB-92502318FA4E",   // upper case
        "2245bd5f-bb68-1f68-a2eb-92502318fa4e",   // version 1
        "2245bd5f-bb68-4f68-c2eb-92502318fa4e",   // variant 110x
        "2245bd5f-bb684-f68-a2eb-92502318fa4e",   // hyphen moved
        "2245bd5f-bb68-4f68-a2eb-92502318fa4",    // one short
        "2245bd5f-bb68-4f68-a2eb-92502318fa4e0",  // one long
        "2245bd5g-bb68-4f68-a2eb-92502318fa4e",   // not hex
    };
    for (const char* miss : misses) {
        EXPECT_FALSE(IsVersionFourUuid(miss)) << miss;
    }
}

TEST_F(RandomTest, TheSameSeedRepeatsTheSequenceAndAnotherSeedDoesNot) {
    Random::Seed(42);
    const std::vector<std::string> first = Uuids(3);
    const std::uint64_t firstNumber = Random::NextUInt64();
    Random::Seed(42);
    EXPECT_EQ(Uuids(3), first);
    EXPECT_EQ(Random::NextUInt64(), firstNumber);

    Random::Seed(43);
    const std::vector<std::string> other = Uuids(3);
    for (const std::string& uuid : other) {
        EXPECT_EQ(std::count(first.begin(), first.end(), uuid), 0) << uuid;
    }
}

TEST_F(RandomTest, ASeededSequenceIsFixedAcrossBuilds) {
    // Simulator runs and their printed rooms are compared across machines; this pins the
    // generator and the way a UUID is cut from it.
    Random::Seed(5489);
    EXPECT_EQ(Random::NextUInt64(), 14514284786278117030ULL);
    // Seed 1 gives 0x2245bd5fbb686f68 and 0x22eb92502318fa4e; the version and variant bits
    // overwrite 0x6f with 0x4f and 0x22 with 0xa2, everything else is the draws in big-endian
    // order.
    Random::Seed(1);
    EXPECT_EQ(Random::NewUuid(), "2245bd5f-bb68-4f68-a2eb-92502318fa4e");
}

TEST_F(RandomTest, RangesStayInsideTheirBounds) {
    Random::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        const int value = Random::Range(-1, 2);
        ASSERT_GE(value, -1);
        ASSERT_LT(value, 2);
        seen.insert(value);

        const int wide = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);

        const float unit = Random::Value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LT(unit, 1.0f);

        const float ranged = Random::Range(-2.5f, 0.5f);
        ASSERT_GE(ranged, -2.5f);
        ASSERT_LE(ranged, 0.5f);
    }
    EXPECT_EQ(seen, (std::set<int>{-1, 0, 1}));
}

TEST_F(RandomTest, EmptyOrReversedRangesGiveTheirMinimum) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
    EXPECT_EQ(Random::Range(1.5f, -3.0f), 1.5f);
}

// Two modules in one process: each player keeps its own generator.
TEST(RandomPlayersTest, PlayersDoNotShareASequence) {
    NullHostBridge host;
    Player first(PlayerSettings{}, host);
    Player second(PlayerSettings{}, host);

    std::vector<std::string> fromFirst;
    std::vector<std::string> fromSecond;
    {
        Player::Scope scope(first);
        Random::Seed(99);
        fromFirst.push_back(Random::NewUuid());
    }
    {
        Player::Scope scope(second);
        Random::Seed(99);
        fromSecond.push_back(Random::NewUuid());
    }
    // Interleaved draws: had they shared one generator, the second player's draws would have
    // moved the first one's sequence on.
    for (int i = 0; i < 3; ++i) {
        {
            Player::Scope scope(first);
            fromFirst.push_back(Random::NewUuid());
        }
        {
            Player::Scope scope(second);
            fromSecond.push_back(Random::NewUuid());
        }
    }
    EXPECT_EQ(fromFirst, fromSecond);

    // Unseeded, each player draws from the system's entropy and the two differ.
    Player third(PlayerSettings{}, host);
    Player fourth(PlayerSettings{}, host);
    std::string fromThird;
    std::string fromFourth;
    {
        Player::Scope scope(third);
        fromThird = Random::NewUuid();
    }
    {
        Player::Scope scope(fourth);
        fromFourth = Random::NewUuid();
    }
    EXPECT_NE(fromThird, fromFourth);
}

}  // namespace
}  // namespace orrin::platform
