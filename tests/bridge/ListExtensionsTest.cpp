/*
 * Checks small container helpers on plain vectors and maps, without an engine fixture. They share
 * one rule: where there is nothing to return or swap, the result is a default value or an
 * unchanged list, not an exception. The pair type is checked for keeping its two constructor
 * arguments in order.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "bridge/ListExtensions.h"
#include "bridge/Pair.h"

namespace Veranto::Extensions {
namespace {

// The members have default values, so the Item returned when no key qualifies is fully defined.
struct Item {
    std::string name;
    int score = 0;
    double weight = 0.0;
    friend bool operator==(const Item&, const Item&) = default;
};

TEST(ListExtensionsTest, MaxByOrDefaultCountsOnlyKeysAboveZeroAndPrefersTheEarlierTie) {
    struct Case {
        const char* what;
        std::vector<Item> items;
        std::string expected;  // "" for the empty value
    };
    // For keys 1, 5, 2 the best moves from a to b and stays there. For 4, 4 the second key is
    // equal and not greater, so a is kept.
    const std::vector<Case> cases = {
        {"empty list", {}, ""},
        {"all keys zero or negative", {{"a", 0, 0}, {"b", -3, 0}}, ""},
        {"largest wins", {{"a", 1, 0}, {"b", 5, 0}, {"c", 2, 0}}, "b"},
        {"equal largest: the earlier", {{"a", 4, 0}, {"b", 4, 0}}, "a"},
        {"negatives ignored beside a positive", {{"a", -9, 0}, {"b", 1, 0}}, "b"},
    };
    for (const Case& c : cases) {
        Item best = ListExtensions::MaxByOrDefault(c.items, [](const Item& i) { return i.score; });
        EXPECT_EQ(best.name, c.expected) << c.what;
    }
}

TEST(ListExtensionsTest, MaxByOrDefaultTakesADoubleKey) {
    // The fractions matter: a key cut to an integer would be 0 for all three items, and none would
    // count as above zero.
    std::vector<Item> items = {{"a", 0, 0.25}, {"b", 0, 0.75}, {"c", 0, 0.5}};
    EXPECT_EQ(ListExtensions::MaxByOrDefault(items, [](const Item& i) { return i.weight; }).name,
              "b");
    // The key function must not dereference its argument, since the only element is null. A key of
    // 0.0 does not qualify, so the result is the default pointer value.
    std::vector<Item*> pointers = {nullptr};
    EXPECT_EQ(ListExtensions::MaxByOrDefault(pointers, [](Item*) { return 0.0; }), nullptr);
}

TEST(ListExtensionsTest, SwapIsEmptyAndGetValueOrDefault) {
    std::vector<int> list = {1, 2, 3};
    ListExtensions::Swap(list, 0, 2);
    EXPECT_EQ(list, (std::vector<int>{3, 2, 1}));
    ListExtensions::Swap(list, 0, 7);  // out of range: unchanged
    EXPECT_EQ(list, (std::vector<int>{3, 2, 1}));
    EXPECT_FALSE(ListExtensions::IsEmpty(list));
    EXPECT_TRUE(ListExtensions::IsEmpty(std::vector<int>{}));

    std::map<std::string, std::string> map = {{"key", "value"}};
    EXPECT_EQ(ListExtensions::GetValueOrDefault(map, std::string("key")), "value");
    // A missing key gives a default-constructed value.
    EXPECT_EQ(ListExtensions::GetValueOrDefault(map, std::string("missing")), "");
}

TEST(PairTest, HoldsBothResults) {
    Veranto::Tools::Pair<int, std::string> pair(3, "hit");
    EXPECT_EQ(pair.Item1, 3);
    EXPECT_EQ(pair.Item2, "hit");
}

}  // namespace
}  // namespace Veranto::Extensions
