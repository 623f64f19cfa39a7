/*
 * Covers two separate loggers. The on-screen one stores numbered lines shared by the module and
 * copies the newest of them into a text element when a frame runs, so tests log first, then run a
 * frame, then read the text. Its line store is also tested alone for memory limits and use from
 * several threads. The development logger writes to the host's information log and depends on the
 * build setting of the player.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "bridge/Logger.h"
#include "bridge/veranto/Logger.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace orrin {
namespace {

class OnScreenLogTest : public testing::EngineFixture {
protected:
    platform::Text& AddConsole() {
        platform::SceneObject& console = scene().CreateObject("Logger");
        platform::Text& text = scene().CreateObject("LogText").AddComponent<platform::Text>();
        console.SetActive(false);  // wire the text before the log wakes, as a scene would
        console.AddComponent<Logger>().SetLogText(&text);
        console.SetActive(true);
        return text;
    }
};

TEST_F(OnScreenLogTest, ShowsTheNewestVisibleLinesWithTheirAbsoluteIndex) {
    platform::Text& text = AddConsole();  // its first line: "Log console initialized."
    for (int i = 1; i < 45; ++i) {
        Logger::Log("line " + std::to_string(i));
    }
    Frame();
    std::string shown = text.text();
    // The 13 characters are the first line, its line break and the first digit of the next index.
    EXPECT_EQ(shown.substr(0, 13), "005> line 5\n0");
    EXPECT_EQ(shown.substr(shown.size() - 13), "044> line 44\n");
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 40);
}

TEST_F(OnScreenLogTest, FewerLinesThanVisibleShowsThemAllAndWidensPastThreeDigits) {
    platform::Text& text = AddConsole();
    Frame();
    EXPECT_EQ(text.text(), "000> Log console initialized.\n");

    for (int i = 1; i < 1001; ++i) {
        Logger::Log("x");
    }
    Frame();
    const std::string& shown = text.text();
    EXPECT_EQ(shown.substr(shown.size() - 8), "1000> x\n");
}

TEST_F(OnScreenLogTest, LinesAreCollectedWithoutATextElement) {
    Logger::Log("before any console");
    EXPECT_EQ(Logger::Lines().totalCount(), 1u);
    // A frame without a console must pass without trouble, and the line stays stored.
    Frame();
}

TEST_F(OnScreenLogTest, LinesOutliveTheSceneAndAreKeptPerModule) {
    Logger::Log("kept");
    player.RegisterScene(5, "Next", [](platform::Scene&) {});
    player.LoadScene(5);
    EXPECT_EQ(Logger::Lines().totalCount(), 1u);
}

TEST(OnScreenLogLinesTest, TenThousandLinesOf64KiBStayUnderTwoMegabytes) {
    OnScreenLogLines lines;
    // 10000 lines of this size are 625 MiB in total, so old lines have to be dropped; fewer than
    // 32 whole ones fit under 2 MiB.
    const std::string big(64 * 1024, 'x');
    for (int i = 0; i < 10000; ++i) {
        lines.Append(big);
    }
    EXPECT_EQ(lines.totalCount(), 10000u);
    EXPECT_LT(lines.storedBytes(), 2u * 1024 * 1024);
    std::string shown;
    lines.FormatNewest(40, shown);
    // The text ends with "9999> ", the 65536 characters and a line break, so the prefix starts 7
    // characters before the long part. It also shows that the newest line is not shortened.
    EXPECT_EQ(shown.substr(shown.size() - big.size() - 7, 6), "9999> ")
        << "the newest line keeps its absolute index";
}

TEST(OnScreenLogLinesTest, ShortLinesKeepAtLeastTheVisibleCountAndAtMostTheCap) {
    OnScreenLogLines lines;
    lines.SetMinimumKept(40);
    for (int i = 0; i < 5000; ++i) {
        lines.Append("short line");
    }
    EXPECT_EQ(lines.storedCount(), OnScreenLogLines::kMaxStoredLines);
    std::string shown;
    lines.FormatNewest(40, shown);
    EXPECT_EQ(shown.substr(0, 6), "4960> ");
}

TEST(OnScreenLogLinesTest, AppendsFromSeveralThreadsAreAllCounted) {
    OnScreenLogLines lines;
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([&lines] {
            for (int i = 0; i < 500; ++i) {
                lines.Append("from a worker");
            }
        });
    }
    // All writers are joined before the count is read and before lines goes out of scope, since
    // the threads hold a reference to it. The total is 4 * 500.
    for (auto& writer : writers) {
        writer.join();
    }
    EXPECT_EQ(lines.totalCount(), 2000u);
}

class DevelopmentLogTest : public testing::EngineFixture {};

TEST_F(DevelopmentLogTest, WritesNothingOutsideDevelopmentBuilds) {
    Veranto::Logger::Log("hidden");
    EXPECT_TRUE(bridge.infos.empty());
    EXPECT_FALSE(Veranto::Logger::canLog());
}

TEST(DevelopmentLogBuildTest, WritesInformationLinesInDevelopmentBuilds) {
    testing::RecordingBridge bridge;
    platform::PlayerSettings settings;
    // The flag is part of the settings given to the constructor, so this test builds its own
    // player instead of using the fixture.
    settings.developmentBuild = true;
    platform::Player player(settings, bridge);
    platform::Player::Scope scope(player);
    Veranto::Logger::Log("shown");
    ASSERT_EQ(bridge.infos.size(), 1u);
    EXPECT_EQ(bridge.infos[0], "shown");
}

}  // namespace
}  // namespace orrin
