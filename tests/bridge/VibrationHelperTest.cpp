/*
 * Checks which pulse lengths the vibration helper sends to the host. The helper's static calls
 * reach the host through the player that is current in the scope, and a recording bridge keeps
 * each requested length in order. Zero, negative and empty requests must not reach the bridge at
 * all, so an empty record is itself a result.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "bridge/VibrationHelper.h"
#include "platform/host/HostBridge.h"
#include "platform/runtime/Player.h"

namespace orrin {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A host with (or without) a vibrator that keeps every pulse asked of it.
class VibratingBridge final : public platform::HostBridge {
public:
    explicit VibratingBridge(bool hasVibrator) : hasVibrator_(hasVibrator) {}
    void Call(std::string_view, std::span<const platform::HostValue>) override {}
    void Log(platform::LogLevel, std::string_view) override {}
    // Records whatever is requested, even when the bridge reports no vibrator, so any filtering
    // seen in the tests is the helper's own.
    void Vibrate(int64_t milliseconds) override { pulses.push_back(milliseconds); }
    bool HasVibrator() const override { return hasVibrator_; }

    std::vector<int64_t> pulses;

private:
    bool hasVibrator_;
};

class VibrationHelperTest : public ::testing::Test {
protected:
    // Declared in order of dependence: the player uses the bridge and the scope makes that player
    // current. Changing the order would build the player on a bridge that does not exist yet.
    VibratingBridge bridge{true};
    platform::Player player{platform::PlayerSettings{}, bridge};
    platform::Player::Scope scope{player};
};

TEST_F(VibrationHelperTest, StandardFeedbackIsOneShortPulse) {
    // Without an argument the pulse lasts 100 ms, which is the first entry expected below.
    VibrationHelper::Vibrate();
    VibrationHelper::Vibrate(250);
    EXPECT_THAT(bridge.pulses, ElementsAre(100, 250));
    EXPECT_TRUE(VibrationHelper::HasVibrator());
}

TEST_F(VibrationHelperTest, NonPositiveDurationsAreNoPulse) {
    VibrationHelper::Vibrate(0);
    VibrationHelper::Vibrate(-5);
    VibrationHelper::Cancel();
    EXPECT_THAT(bridge.pulses, IsEmpty());
}

TEST_F(VibrationHelperTest, PatternBecomesOnePulseOfItsOnSegments) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    struct Case {
        std::vector<int64_t> pattern;
        std::vector<int64_t> pulses;
    };
    // Segments alternate between wait and on, starting with a wait, so only those at odd indexes
    // are added up. {0, 100, 50, 200} gives 100 + 200 = 300. Two segments of kMax would overflow
    // int64_t, so the sum stops at kMax. A sum of zero sends no pulse.
    const Case cases[] = {
        {{0, 100, 50, 200}, {300}},  // wait, on, off, on
        {{500, 80}, {80}},           // the leading wait is not a pulse
        {{0, -10, 0, 40}, {40}},     // a negative segment counts as none
        {{100}, {}},                 // only a wait
        {{}, {}},
        {{0, kMax, 0, kMax}, {kMax}},  // capped, never wrapped round
    };
    for (const Case& c : cases) {
        // The bridge is shared by the cases, so earlier pulses have to go before the whole record
        // is compared.
        bridge.pulses.clear();
        VibrationHelper::Vibrate(c.pattern, -1);
        EXPECT_EQ(bridge.pulses, c.pulses);
    }
}

TEST(VibrationHelperWithoutVibratorTest, HostSaysThereIsNone) {
    VibratingBridge bridge(false);
    platform::Player player(platform::PlayerSettings{}, bridge);
    platform::Player::Scope scope(player);
    EXPECT_FALSE(VibrationHelper::HasVibrator());
}

}  // namespace
}  // namespace orrin
