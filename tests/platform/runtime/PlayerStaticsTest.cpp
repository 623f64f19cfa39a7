/*
 * Checks that Player::Statics keeps one object per type and per player, made on first use and
 * destroyed with the player in reverse order of creation. The destructor of Noted reports to the
 * vector behind endings, and stays silent while that pointer is null.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/HostBridge.h"
#include "platform/runtime/Player.h"

namespace orrin::platform {
namespace {

using ::testing::ElementsAre;

std::vector<std::string>* endings = nullptr;

// A static that says when it goes.
template <char Name>
struct Noted {
    int value = 0;
    ~Noted() {
        if (endings != nullptr) {
            endings->push_back(std::string(1, Name));
        }
    }
};

TEST(PlayerStaticsTest, EachPlayerKeepsItsOwnValueOfEachType) {
    NullHostBridge host;
    Player first(PlayerSettings{}, host);
    Player second(PlayerSettings{}, host);
    first.Statics<Noted<'a'>>().value = 1;
    second.Statics<Noted<'a'>>().value = 2;
    first.Statics<Noted<'b'>>().value = 3;

    EXPECT_EQ(first.Statics<Noted<'a'>>().value, 1);
    EXPECT_EQ(second.Statics<Noted<'a'>>().value, 2);
    EXPECT_EQ(&first.Statics<Noted<'b'>>(), &first.Statics<Noted<'b'>>());
    EXPECT_EQ(second.Statics<Noted<'b'>>().value, 0) << "made fresh on first use";
}

// First use goes y, x, z, so the expected z, x, y matches neither alphabetical order nor its
// reverse.
TEST(PlayerStaticsTest, TheyGoWithThePlayerTheLatestFirst) {
    std::vector<std::string> ended;
    endings = &ended;
    {
        NullHostBridge host;
        Player player(PlayerSettings{}, host);
        player.Statics<Noted<'y'>>();
        player.Statics<Noted<'x'>>();
        player.Statics<Noted<'z'>>();
        EXPECT_TRUE(ended.empty());
    }
    // The vector is local to this test, so the pointer must not outlast it.
    endings = nullptr;
    EXPECT_THAT(ended, ElementsAre("z", "x", "y"));
}

}  // namespace
}  // namespace orrin::platform
