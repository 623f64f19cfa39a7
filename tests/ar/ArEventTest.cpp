#include <gtest/gtest.h>

#include <vector>

#include "ar/ArEvent.h"

namespace orrin::ar {
namespace {

// Few listeners are walked from a copy on the stack, many from one on the heap: both walks keep
// the same rules.
TEST(ArEventTest, ARaiseWalksTheListenersPresentWhenItBeganAndSkipsThoseThatLeft) {
    for (const int count : {3, 8, 9, 20}) {
        SCOPED_TRACE(count);
        ArEvent<int> event;
        std::vector<int> called;
        std::vector<ArEvent<int>::Token> tokens;
        for (int i = 0; i < count; ++i) {
            tokens.push_back(event.Subscribe([&, i](const int& value) {
                called.push_back(i * 100 + value);
                if (i == 0) {
                    event.Unsubscribe(tokens[count - 1]);  // the last one leaves before its turn
                    event.Subscribe([&](const int&) { called.push_back(-1); });  // waits
                }
            }));
        }

        event.Raise(7);

        ASSERT_EQ(called.size(), static_cast<size_t>(count - 1));
        for (int i = 0; i < count - 1; ++i) {
            EXPECT_EQ(called[i], i * 100 + 7);
        }
        called.clear();
        event.Unsubscribe(tokens[0]);
        event.Raise(1);
        EXPECT_EQ(called.back(), -1);  // the one added during the first raise is called now
    }
}

}  // namespace
}  // namespace orrin::ar
