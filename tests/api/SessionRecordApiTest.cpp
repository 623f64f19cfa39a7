#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "api/RecordFileWriter.h"
#include "api/SessionRecorder.h"
#include "orrin/orrin.h"
#include "platform/storage/FileFaults.h"
#include "support/TestHost.h"

namespace orrin {
namespace {

using testing::TempDir;
using testing::TestHost;

std::vector<std::string> FilesIn(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

TEST(SessionRecordApiTest, TheRecordAppearsUnderItsNameOnlyOnceTheModuleIsDestroyed) {
    TempDir records;
    const std::string path = (records.path() / "session.rec").string();
    TestHost host([&](orrin_options& o) { o.record_path = path.c_str(); });
    host.Frames(3);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(FilesIn(records.path()).size(), 1u) << "the record is written beside its name";
    host.Shutdown();
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(FilesIn(records.path()), std::vector<std::string>{"session.rec"});
    EXPECT_TRUE(host.Errors().empty());
}

TEST(SessionRecordApiTest, AHostOfAnOlderHeaderNeverHasItsRecordPathRead) {
    TempDir records;
    const std::string path = (records.path() / "session.rec").string();
    TestHost host([&](orrin_options& o) {
        // The member lies past the struct this host declares: it must stay unread.
        o.record_path = path.c_str();
        o.struct_size = static_cast<int32_t>(offsetof(orrin_options, record_path));
    });
    ASSERT_NE(host.module(), nullptr);
    host.Frames(2);
    host.Shutdown();
    EXPECT_TRUE(FilesIn(records.path()).empty());
}

TEST(SessionRecordApiTest, ARecordThatCannotBeOpenedIsOneErrorLineAndTheModuleRuns) {
    TempDir records;
    const std::string path = (records.path() / "missing" / "session.rec").string();
    TestHost host([&](orrin_options& o) { o.record_path = path.c_str(); });
    ASSERT_NE(host.module(), nullptr);
    host.Frames(5);
    EXPECT_EQ(host.Send("BootstrapScene", "OnNativeMessageReceived", R"({"Type":100})"), ORRIN_OK);
    host.Frames(5);
    host.Shutdown();
    ASSERT_EQ(host.Errors().size(), 1u);
    EXPECT_NE(host.Errors()[0].find("missing/session.rec"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(path));
}

// A writer that fails at its Nth write (0: the open) and counts what reached it.
class FailingWriter final : public api::RecordWriter {
public:
    FailingWriter(int failAt, int& writes, bool& abandoned)
        : failAt_(failAt), writes_(writes), abandoned_(abandoned) {}
    bool Open(const std::string&, std::string& error) override { return Step(error); }
    bool Write(std::span<const std::uint8_t>, std::string& error) override { return Step(error); }
    bool Finish(std::string& error) override { return Step(error); }
    void Abandon() override { abandoned_ = true; }

private:
    bool Step(std::string& error) {
        if (step_++ == failAt_) {
            error = "the disk is full";
            return false;
        }
        ++writes_;
        return true;
    }
    int failAt_;
    int step_ = 0;
    int& writes_;
    bool& abandoned_;
};

TEST(SessionRecordApiTest, AFailedWriteAnywhereIsOneErrorLineAndEndsTheRecordOnly) {
    orrin_options options = ORRIN_OPTIONS_INIT;
    options.data_dir = "/tmp";
    options.screen_width = 100;
    options.screen_height = 100;
    // Large texts that do not compress fill output blocks, so failures land mid-session too.
    std::string text(200 * 1024, ' ');
    std::uint32_t state = 1;
    for (char& c : text) {
        state = state * 1664525u + 1013904223u;
        c = static_cast<char>('a' + (state >> 24) % 26);
    }
    for (int failAt : {0, 1, 2, 4, 1000}) {
        int writes = 0;
        bool abandoned = false;
        std::vector<std::string> lines;
        api::SessionRecorder recorder(std::make_unique<FailingWriter>(failAt, writes, abandoned),
                                      [&](std::string_view line) { lines.emplace_back(line); });
        recorder.Start("session.rec", options, nullptr);
        for (int i = 0; i < 3; ++i) {
            recorder.Frame(0.016f);
            recorder.SendMessage("Object", "Operation", text.c_str());
        }
        const bool finished = recorder.Finish();
        EXPECT_EQ(lines.size(), finished ? 0u : 1u) << "failing at step " << failAt;
        EXPECT_EQ(finished, failAt == 1000);
        // A record that never opened has nothing to drop.
        EXPECT_EQ(abandoned, !finished && failAt > 0) << "failing at step " << failAt;
        EXPECT_FALSE(recorder.recording());
        EXPECT_EQ(writes, finished ? writes : failAt) << "nothing written after the failure";
    }
}

TEST(SessionRecordApiTest, EveryStepOfTheRecordFileCanFailAndLeavesNoFileBehind) {
    using Step = platform::FileFaults::Step;
    const std::uint8_t bytes[] = {1, 2, 3, 4};
    for (const Step step : platform::FileFaults::kSteps) {
        SCOPED_TRACE(platform::FileFaults::Name(step));
        TempDir records;
        const std::string path = (records.path() / "session.rec").string();
        platform::FileFaults faults;
        faults.FailNth(step, 1);
        api::RecordFileWriter writer(&faults);
        std::string error;
        const bool written = writer.Open(path, error) && writer.Write(bytes, error) &&
                             writer.Write(bytes, error) && writer.Finish(error);
        EXPECT_FALSE(written);
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_TRUE(FilesIn(records.path()).empty()) << "neither the record nor its temporary";

        // The next write of the same seam succeeds.
        api::RecordFileWriter next(&faults);
        ASSERT_TRUE(next.Open(path, error) && next.Write(bytes, error) && next.Finish(error))
            << error;
        EXPECT_EQ(std::filesystem::file_size(path), sizeof bytes);
    }
}

}  // namespace
}  // namespace orrin
