/*
 * Checks a store of integers and strings kept in memory and saved as one JSON file in the data
 * directory. Changes are visible to reads at once, while a worker writes the file later, so tests
 * that inspect the file or save errors call Settle() first or let the engine go out of scope.
 * Persistence is tested by running one Engine after another over the same directory. Errors are
 * counted through the recording bridge that each Engine owns.
 */
#include "platform/storage/KeyValueStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <future>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/runtime/Player.h"
#include "support/EngineFixture.h"
#include "support/TestHost.h"

namespace orrin::platform {
namespace {

namespace fs = std::filesystem;

// One run of the module over a data directory.
struct Engine {
    // Members are built in the order they are declared: the bridge has to exist before the player
    // that is given it, and the player before its scope. Destruction runs the other way round.
    explicit Engine(const fs::path& dataDir) : player(Settings(dataDir), bridge), scope(player) {}

    // Static because it is called while the members are still being built.
    static PlayerSettings Settings(const fs::path& dataDir) {
        PlayerSettings settings;
        settings.dataDir = dataDir.string();
        return settings;
    }

    KeyValueStore& store() { return KeyValueStore::Of(player); }
    // Frames run until every save has reached the file and reported back, as they would while
    // the capture goes on.
    void Settle() {
        // A pass drains the workers and then runs a frame, in which finished saves can report
        // back. The cap of ten passes turns a save that stays pending into a failed check rather
        // than an endless loop.
        for (int frame = 0; frame < 10 && player.scheduler().pendingCount() > 0; ++frame) {
            player.workers().Drain();
            player.RunFrame(1.0f / 60.0f);
        }
        EXPECT_EQ(player.scheduler().pendingCount(), 0u) << "a save never finished";
    }

    testing::RecordingBridge bridge;
    Player player;
    Player::Scope scope;
};

class KeyValueStoreTest : public ::testing::Test {
protected:
    // The expected name of the store's file; tests use it both to plant content and to read back
    // what was saved.
    fs::path file() const { return dir.path() / "orrin_prefs.json"; }

    void PutFile(const std::string& bytes) const {
        std::ofstream(file(), std::ios::binary) << bytes;
    }
    std::string FileText() const {
        std::ifstream in(file(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    testing::TempDir dir;
};

TEST_F(KeyValueStoreTest, ValuesPersistAcrossRunsOverTheSameDataDirectory) {
    // The NUL is appended as a string of its own, because a literal converted from a char pointer
    // would end there. The last part adds a control character and UTF-8 sequences of two and four
    // bytes.
    const std::string awkward = "quote\" backslash\\ line\n tab\t nul" + std::string(1, '\0') +
                                " \x01 caf\xc3\xa9 \xf0\x9f\x8f\xa0";
    {
        // The inner scope ends this run before the next one opens the directory. There is no
        // Settle() here, so shutting down the engine has to bring the outstanding saves to disk.
        Engine first(dir.path());
        KeyValueStore& store = first.store();
        EXPECT_TRUE(store.SetInt("PREFS_CAPTURE_COUNT", 3));
        EXPECT_TRUE(store.SetInt("lowest", std::numeric_limits<int32_t>::min()));
        EXPECT_TRUE(store.SetInt("highest", std::numeric_limits<int32_t>::max()));
        EXPECT_TRUE(store.SetString("text", awkward));
        EXPECT_TRUE(store.SetString("key \"with\" quotes", "v"));
        EXPECT_TRUE(store.SetInt("replaced", 1));
        // Writing the other kind under an existing key replaces the old value; the integer 1 does
        // not survive beside the string.
        EXPECT_TRUE(store.SetString("replaced", "now a string"));
        EXPECT_TRUE(store.SetInt("gone", 5));
        EXPECT_TRUE(store.DeleteKey("gone"));
        EXPECT_TRUE(first.bridge.errors.empty());
    }

    Engine second(dir.path());
    KeyValueStore& store = second.store();
    EXPECT_EQ(store.GetInt("PREFS_CAPTURE_COUNT"), 3);
    EXPECT_EQ(store.GetInt("lowest"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(store.GetInt("highest"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(store.GetString("text"), awkward);
    EXPECT_EQ(store.GetString("key \"with\" quotes"), "v");
    EXPECT_FALSE(store.HasKey("gone"));
    // A key holds one kind; the other kind reads as its empty value.
    EXPECT_EQ(store.GetString("replaced"), "now a string");
    EXPECT_EQ(store.GetInt("replaced"), 0);
    EXPECT_EQ(store.GetString("PREFS_CAPTURE_COUNT"), "");
    EXPECT_TRUE(second.bridge.errors.empty());
}

TEST_F(KeyValueStoreTest, MissingFileIsAnEmptyStoreWithoutComplaint) {
    Engine engine(dir.path());
    EXPECT_FALSE(engine.store().HasKey("PREFS_FIRST_USE"));
    EXPECT_EQ(engine.store().GetInt("PREFS_FIRST_USE"), 0);
    EXPECT_EQ(engine.store().GetString("PREFS_FIRST_USE"), "");
    EXPECT_TRUE(engine.bridge.errors.empty());
    EXPECT_TRUE(Entries().empty()) << "reading writes nothing";
}

TEST_F(KeyValueStoreTest, DamagedFileReadsEmptyOnceReportedAndIsReplacedByTheNextWrite) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // A single bad entry discards the whole file: the truncated text holds a complete first pair,
    // and even that is not kept. 4294967296 is 2^32, whose low 32 bits are 0, the same as GetInt's
    // answer for an absent key, so HasKey is needed to tell the two apart.
    const Case cases[] = {
        {"truncated", R"({"PREFS_FIRST_USE":1,"PREFS_CAPT)"},
        {"empty", ""},
        {"not an object", "[1,2]"},
        {"boolean value", R"({"PREFS_FIRST_USE":true})"},
        {"fraction", R"({"PREFS_FIRST_USE":1.5})"},
        {"beyond 32 bits", R"({"PREFS_FIRST_USE":4294967296})"},
        {"null value", R"({"PREFS_FIRST_USE":null})"},
        {"nested object", R"({"PREFS_FIRST_USE":{}})"},
        {"not UTF-8", "{\"PREFS_FIRST_USE\":\"\xff\"}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PutFile(c.bytes);
        {
            Engine engine(dir.path());
            KeyValueStore& store = engine.store();
            EXPECT_EQ(store.GetInt("PREFS_FIRST_USE"), 0);
            EXPECT_FALSE(store.HasKey("PREFS_FIRST_USE"));
            EXPECT_EQ(FileText(), c.bytes) << "left alone until a write";
            EXPECT_TRUE(store.SetInt("PREFS_CAPTURE_COUNT", 2));
            // Two reads and a write have used the damaged file by now, yet it is reported once.
            EXPECT_EQ(engine.bridge.errors.size(), 1u);
        }
        // The first engine is gone by now and its save has replaced the damaged text. This run
        // loads without an error, so the new file is well formed.
        Engine next(dir.path());
        EXPECT_EQ(next.store().GetInt("PREFS_CAPTURE_COUNT"), 2);
        EXPECT_FALSE(next.store().HasKey("PREFS_FIRST_USE"));
        EXPECT_TRUE(next.bridge.errors.empty());
    }
}

TEST_F(KeyValueStoreTest, FailedSaveReportsEachTimeAndKeepsTheValueForThisRunOnly) {
    const fs::path gone = dir.path() / "gone";
    fs::create_directory(gone);
    {
        Engine engine(gone);
        KeyValueStore& store = engine.store();
        EXPECT_EQ(store.GetInt("PREFS_FIRST_USE"), 0);  // loaded while the directory exists
        // fs::remove deletes a directory only when it is empty, which holds because loading wrote
        // nothing into it.
        fs::remove(gone);

        // The change is accepted, since the missing directory shows up only when the worker tries
        // to write. The error therefore arrives during Settle().
        EXPECT_TRUE(store.SetInt("PREFS_FIRST_USE", 1));
        engine.Settle();
        EXPECT_EQ(engine.bridge.errors.size(), 1u);
        EXPECT_TRUE(store.SetString("name", "x"));
        engine.Settle();
        // The second save fails on its own and is reported again; an earlier failure does not
        // silence later ones.
        EXPECT_EQ(engine.bridge.errors.size(), 2u);
        EXPECT_EQ(store.GetInt("PREFS_FIRST_USE"), 1) << "kept in memory for this run";
        EXPECT_EQ(store.GetString("name"), "x");
    }
    // The directory comes back only after the first engine has ended, so no late save from that
    // run can fill it.
    fs::create_directory(gone);
    Engine next(gone);
    EXPECT_FALSE(next.store().HasKey("PREFS_FIRST_USE"));
    EXPECT_TRUE(fs::is_empty(gone)) << "no temporary left behind";
}

TEST_F(KeyValueStoreTest, EngineWithoutDataDirectoryKeepsValuesInMemoryAndReportsEachSave) {
    Engine engine("");
    // Without a directory the failure is known at once: SetInt returns false and the error is
    // there without Settle(), although the value can be read.
    EXPECT_FALSE(engine.store().SetInt("PREFS_FIRST_USE", 1));
    EXPECT_EQ(engine.store().GetInt("PREFS_FIRST_USE"), 1);
    EXPECT_EQ(engine.bridge.errors.size(), 1u);
}

TEST_F(KeyValueStoreTest, TextThatIsNotUtf8IsRefusedAndChangesNothing) {
    Engine engine(dir.path());
    KeyValueStore& store = engine.store();
    ASSERT_TRUE(store.SetString("name", "before"));
    engine.Settle();
    // Taken after Settle(), so it is the file as saved and not a state with a write still
    // outstanding.
    const std::string written = FileText();

    // The byte 0xC3 opens a two-byte sequence and needs a continuation byte from 0x80 to 0xBF, but
    // "(" is 0x28. The next call tests the key instead of the value: 0xFF never occurs in UTF-8.
    EXPECT_FALSE(store.SetString("name", "\xc3("));
    EXPECT_FALSE(store.SetInt("\xff", 1));
    engine.Settle();
    EXPECT_EQ(engine.bridge.errors.size(), 2u);
    EXPECT_EQ(store.GetString("name"), "before");
    EXPECT_EQ(FileText(), written);
}

TEST_F(KeyValueStoreTest, ManyChangesInOneFrameLeaveTheWholeLatestStoreUnderItsFinalName) {
    Engine engine(dir.path());
    KeyValueStore& store = engine.store();
    for (int i = 0; i < 20; ++i) {
        // Twenty changes fall on four keys and the last one per key wins: key0 gets 0, 4, 8, 12
        // and finally 16, key3 ends at 19.
        ASSERT_TRUE(store.SetInt("key" + std::to_string(i % 4), i));
    }
    engine.Settle();
    EXPECT_EQ(Entries(), std::vector<std::string>{"orrin_prefs.json"});
    EXPECT_EQ(FileText(), R"({"key0":16,"key1":17,"key2":18,"key3":19})");

    ASSERT_TRUE(store.DeleteAll());
    engine.Settle();
    // Deleting everything saves an empty object; the file itself stays.
    EXPECT_EQ(FileText(), "{}");
    EXPECT_FALSE(store.HasKey("key0"));
}

// Keeps the engine's worker busy until released (at the latest when it goes out of scope,
// before the engine waits for its worker).
class HeldWorker {
public:
    explicit HeldWorker(Player& player) {
        // The task holds its own shared future and does not refer back to this object. The future
        // can be fetched from the promise only once, which is why it happens here and nowhere
        // else.
        player.workers().Submit([released = released_.get_future().share()] { released.wait(); });
    }
    HeldWorker(const HeldWorker&) = delete;
    HeldWorker& operator=(const HeldWorker&) = delete;
    ~HeldWorker() { Release(); }
    void Release() {
        // Release() may be called by the test and again by the destructor, and a second
        // set_value() would throw.
        if (!done_) {
            done_ = true;
            released_.set_value();
        }
    }

private:
    std::promise<void> released_;
    bool done_ = false;
};

TEST_F(KeyValueStoreTest, TheFileIsWrittenByTheWorkerWhileReadsAnswerAtOnce) {
    Engine engine(dir.path());
    KeyValueStore& store = engine.store();
    // Declared after the engine and so destroyed before it, which frees the worker even if an
    // assertion ends the test early.
    HeldWorker held(engine.player);
    for (int i = 1; i <= 5; ++i) {
        ASSERT_TRUE(store.SetInt("PREFS_CAPTURE_COUNT", i));
        // The worker is still blocked, so this answer can only come from memory.
        EXPECT_EQ(store.GetInt("PREFS_CAPTURE_COUNT"), i);
    }
    // Running frames must neither wait for the blocked worker nor write the file themselves.
    for (int frame = 0; frame < 3; ++frame) {
        engine.player.RunFrame(1.0f / 60.0f);
    }
    EXPECT_TRUE(Entries().empty()) << "neither the changes nor the frames wrote the file";

    held.Release();
    engine.Settle();
    // Once the worker is free, the file holds the last of the five values.
    EXPECT_EQ(FileText(), R"({"PREFS_CAPTURE_COUNT":5})");
    EXPECT_TRUE(engine.bridge.errors.empty());
}

}  // namespace
}  // namespace orrin::platform
