#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "api/Module.h"
#include "bridge/Logger.h"
#include "orrin/orrin.h"
#include "support/TestHost.h"

namespace orrin {
namespace {

using ::testing::HasSubstr;
using testing::TestHost;

// The call is made during creation, so it is already recorded before the test sends a message or
// runs a frame. The sizes are asserted because the lines after them read element 0.
TEST(LifeCycleApiTest, CreateAnnouncesTheModuleWithItsTranslationKeys) {
    TestHost host;
    ASSERT_NE(host.module(), nullptr);
    auto loaded = host.CallsTo("onOrrinLoaded");
    ASSERT_EQ(loaded.size(), 1u);
    ASSERT_EQ(loaded[0].args.size(), 1u);
    EXPECT_EQ(loaded[0].args[0].kind, ORRIN_VALUE_STRING);
    const std::string& keys = loaded[0].args[0].string;
    EXPECT_EQ(keys.front(), '[');
    EXPECT_EQ(keys.back(), ']');
    // The quotes are part of the search, so the key has to be a complete string of the list and
    // not a piece of a longer one.
    EXPECT_THAT(keys, HasSubstr("\"ar_help_aim_on_floor\""));
    EXPECT_TRUE(host.Errors().empty());
}

TEST(LifeCycleApiTest, VersionOfHeaderAndLibraryMatch) {
    EXPECT_EQ(orrin_api_version(), ORRIN_API_VERSION);
}

TEST(LifeCycleApiTest, BadOptionsGiveNullAndOneErrorLine) {
    struct Case {
        const char* what;
        void (*spoil)(orrin_options&);
    };
    const Case cases[] = {
        {"no data directory", [](orrin_options& o) { o.data_dir = nullptr; }},
        {"empty data directory", [](orrin_options& o) { o.data_dir = ""; }},
        {"zero width", [](orrin_options& o) { o.screen_width = 0; }},
        {"negative height", [](orrin_options& o) { o.screen_height = -5; }},
        {"struct_size not set", [](orrin_options& o) { o.struct_size = 0; }},
        {"struct_size of a struct without the first sized version's members",
         [](orrin_options& o) {
             o.struct_size = static_cast<int32_t>(offsetof(orrin_options, deterministic_file_work));
         }},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        orrin_host host = ORRIN_HOST_INIT;
        host.user = &errors;
        host.log = [](void* user, int32_t level, const char* line) {
            if (level == ORRIN_LOG_ERROR) {
                static_cast<std::vector<std::string>*>(user)->push_back(line);
            }
        };
        orrin_options options = ORRIN_OPTIONS_INIT;
        options.data_dir = "/tmp";
        options.screen_width = 100;
        options.screen_height = 100;
        c.spoil(options);
        EXPECT_EQ(orrin_create(&options, &host), nullptr) << c.what;
        EXPECT_EQ(errors.size(), 1u) << c.what;
    }
    EXPECT_EQ(orrin_create(nullptr, nullptr), nullptr);
}

// Without a size the library cannot tell which members the struct has, so it must not use even the
// log callback, although one is set. The options are valid, which leaves the host as the only
// reason for the refusal.
TEST(LifeCycleApiTest, AHostWithoutItsSizeIsRefusedWithoutCallingIt) {
    int calls = 0;
    orrin_host host = ORRIN_HOST_INIT;
    host.struct_size = 0;
    host.user = &calls;
    host.log = [](void* user, int32_t, const char*) { ++*static_cast<int*>(user); };
    orrin_options options = ORRIN_OPTIONS_INIT;
    options.data_dir = "/tmp";
    options.screen_width = 100;
    options.screen_height = 100;
    EXPECT_EQ(orrin_create(&options, &host), nullptr);
    EXPECT_EQ(calls, 0);
}

TEST(LifeCycleApiTest, ALargerStructFromANewerHeaderIsReadUpToWhatThisLibraryKnows) {
    // The known part is the first member, so its address is also that of the larger struct, and
    // struct_size gives the full length. The additional member is set to a value other than zero
    // to show that it does no harm.
    struct NewerOptions {
        orrin_options known;
        int32_t memberOfALaterVersion;
    } newer{};
    newer.known.struct_size = sizeof(NewerOptions);
    newer.known.data_dir = "/tmp";
    newer.known.screen_width = 100;
    newer.known.screen_height = 100;
    newer.memberOfALaterVersion = 7;
    orrin_module* module = orrin_create(&newer.known, nullptr);
    ASSERT_NE(module, nullptr);
    // Creation alone would not prove that the members were read correctly, so the module also has
    // to run a frame.
    EXPECT_EQ(orrin_frame(module, 0.016f), ORRIN_OK);
    orrin_destroy(module);
}

TEST(LifeCycleApiTest, VersionsNameTheHeaderTheLibraryWasBuiltWith) {
    EXPECT_EQ(orrin_api_version(), ORRIN_API_VERSION);
    EXPECT_STREQ(orrin_version(), ORRIN_VERSION);
}

// The number is for hosts that compare versions in the preprocessor: it must move with the text.
TEST(LifeCycleApiTest, VersionNumberIsTheVersionTextAsOneNumber) {
    int major = -1, minor = -1, patch = -1;
    char rest = 0;
    ASSERT_EQ(std::sscanf(ORRIN_VERSION, "%d.%d.%d%c", &major, &minor, &patch, &rest), 3)
        << "\"major.minor.patch\" and nothing after it: " << ORRIN_VERSION;
    ASSERT_TRUE(major >= 0 && minor >= 0 && minor < 1000 && patch >= 0 && patch < 1000);
    EXPECT_EQ(ORRIN_VERSION_NUMBER, major * 1000000 + minor * 1000 + patch) << ORRIN_VERSION;
}

TEST(LifeCycleApiTest, DesktopSubstitutesAreReadOnlyWithinTheOptionsStructSize) {
    struct Case {
        const char* what;
        int32_t structSize;
        bool on;
    };
    const Case cases[] = {
        {"this header's struct", static_cast<int32_t>(sizeof(orrin_options)), true},
        // A host of an older header: the member lies past its struct and must stay unread.
        {"a struct that ends before the member",
         static_cast<int32_t>(offsetof(orrin_options, desktop_substitutes)), false},
    };
    for (const Case& c : cases) {
        TestHost host([&](orrin_options& o) {
            o.desktop_substitutes = 1;
            o.struct_size = c.structSize;
        });
        ASSERT_NE(host.module(), nullptr) << c.what;
        EXPECT_EQ(host.module()->module.player().settings().desktopSubstitutes, c.on) << c.what;
    }
}

// With no host at all, the announcement, the calls and the error line of the unknown object have
// nowhere to go. The module must still run and return the right code.
TEST(LifeCycleApiTest, ModuleWithoutAnyHostCallbacksRuns) {
    orrin_options options = ORRIN_OPTIONS_INIT;
    options.data_dir = "/tmp";
    options.screen_width = 100;
    options.screen_height = 100;
    orrin_module* module = orrin_create(&options, nullptr);
    ASSERT_NE(module, nullptr);
    orrin_frame(module, 0.016f);
    EXPECT_EQ(orrin_send_message(module, "Nobody", "Nothing", "{}"), ORRIN_ERROR_NOT_FOUND);
    orrin_destroy(module);
}

TEST(LifeCycleApiTest, MisuseReturnsItsCodeWithOneErrorLineAndNeverCrashes) {
    TestHost host;
    host.ClearRecords();
    struct Case {
        const char* what;
        const char* object;
        const char* operation;
        const char* text;
        int32_t status;
    };
    const Case cases[] = {
        {"NULL object", nullptr, "OnNativeMessageReceived", "{}", ORRIN_ERROR_INVALID_ARGUMENT},
        {"NULL operation", "BootstrapScene", nullptr, "{}", ORRIN_ERROR_INVALID_ARGUMENT},
        {"NULL text", "BootstrapScene", "OnNativeMessageReceived", nullptr,
         ORRIN_ERROR_INVALID_ARGUMENT},
        {"unknown object", "NoSuchObject", "OnNativeMessageReceived", "{}", ORRIN_ERROR_NOT_FOUND},
        {"unknown operation", "BootstrapScene", "NoSuchOperation", "{}", ORRIN_ERROR_NOT_FOUND},
    };
    for (const Case& c : cases) {
        size_t errorsBefore = host.Errors().size();
        EXPECT_EQ(orrin_send_message(host.module(), c.object, c.operation, c.text), c.status)
            << c.what;
        EXPECT_EQ(host.Errors().size(), errorsBefore + 1) << c.what;
    }
    EXPECT_TRUE(host.CallsTo("onOrrinLoaded").empty()) << "nothing else happened";

    // Without a module there is no log to count in, so only the codes are checked. Destroying null
    // does nothing.
    EXPECT_EQ(orrin_send_message(nullptr, "a", "b", "c"), ORRIN_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(orrin_frame(nullptr, 0.016f), ORRIN_ERROR_INVALID_ARGUMENT);
    orrin_destroy(nullptr);
}

// NaN needs a check of its own, because delta < 0 is false for it and would let it through. After
// the three refusals the frame count is still 0, so the 100 good frames bring it to exactly 100.
TEST(LifeCycleApiTest, FrameRefusesANegativeOrNonFiniteDelta) {
    TestHost host;
    for (float delta :
         {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        size_t errorsBefore = host.Errors().size();
        EXPECT_EQ(orrin_frame(host.module(), delta), ORRIN_ERROR_INVALID_ARGUMENT) << delta;
        EXPECT_EQ(host.Errors().size(), errorsBefore + 1) << delta;
    }
    EXPECT_EQ(host.module()->module.player().frameCount(), 0u);
    host.Frames(100);
    EXPECT_EQ(host.module()->module.player().frameCount(), 100u);
}

// Reached from the log callback through the user pointer. The module is null until orrin_create
// has returned, so the callback can use it only after that.
struct ReentrantHost {
    orrin_module* module = nullptr;
    std::vector<int32_t> statuses;
    int errorLines = 0;
};

TEST(LifeCycleApiTest, CallbackThatCallsBackIntoTheModuleIsRefused) {
    ReentrantHost state;
    orrin_host host = ORRIN_HOST_INIT;
    host.user = &state;
    host.log = [](void* user, int32_t level, const char* line) {
        auto& self = *static_cast<ReentrantHost*>(user);
        if (level != 2) {
            return;
        }
        ++self.errorLines;
        // Each nested call below logs a line of its own, which comes back to this callback.
        // Without this return those lines would start further nested calls without end.
        if (std::string(line).find("called from inside") != std::string::npos) {
            return;  // the refusal's own line
        }
        self.statuses.push_back(orrin_send_message(self.module, "BootstrapScene", "x", "{}"));
        orrin_frame(self.module, 0.016f);  // refused too, silently apart from its line
        orrin_destroy(self.module);        // refused: the module survives
    };
    orrin_options options = ORRIN_OPTIONS_INIT;
    options.data_dir = "/tmp";
    options.screen_width = 100;
    options.screen_height = 100;
    state.module = orrin_create(&options, &host);
    ASSERT_NE(state.module, nullptr);

    EXPECT_EQ(orrin_send_message(state.module, "Nobody", "Nothing", "{}"), ORRIN_ERROR_NOT_FOUND);
    EXPECT_EQ(state.statuses, std::vector<int32_t>{ORRIN_ERROR_REENTRANT});
    // One line for the unknown object, then one each for the refused message, frame and destroy, 1
    // + 3 = 4. The outer call still returns its own code after all of them.
    EXPECT_EQ(state.errorLines, 4) << "the not-found line and one refusal line per nested call";
    EXPECT_EQ(state.module->module.player().frameCount(), 0u);

    orrin_frame(state.module, 0.016f);  // still alive and usable
    EXPECT_EQ(state.module->module.player().frameCount(), 1u);
    orrin_destroy(state.module);
}

TEST(LifeCycleApiTest, TwoModulesSideBySideShareNothing) {
    TestHost first;
    TestHost second;
    {
        // The logger writes to the player that is current, so the scope decides which module gets
        // the line. It ends with the block, before the counting begins.
        platform::Player::Scope scope(first.module()->module.player());
        Logger::Log("only in the first module");
    }
    auto lines = [](TestHost& host) {
        platform::Player::Scope scope(host.module()->module.player());
        return Logger::Lines().totalCount();
    };
    EXPECT_EQ(lines(first), 1u);
    EXPECT_EQ(lines(second), 0u);

    // The error has to reach the second host alone, so the first one's list stays empty.
    EXPECT_EQ(second.Send("Nobody", "Nothing", "{}"), ORRIN_ERROR_NOT_FOUND);
    EXPECT_TRUE(first.Errors().empty()) << "each module talks to its own host";
    EXPECT_EQ(second.Errors().size(), 1u);

    first.Frames(3);
    EXPECT_EQ(first.module()->module.player().frameCount(), 3u);
    EXPECT_EQ(second.module()->module.player().frameCount(), 0u);
}

}  // namespace
}  // namespace orrin
