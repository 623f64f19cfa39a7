#include "platform/storage/FileSystem.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/storage/FileFaults.h"
#include "support/TestHost.h"

namespace orrin::platform {
namespace {

namespace fs = std::filesystem;

// The iteration order is unspecified, so the callers compare against lists with a single name.
std::vector<std::string> Entries(const fs::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// The unnamed stream closes at the end of the statement, so the file is complete on return. Binary
// mode keeps line ends unchanged.
void Put(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class FileSystemTest : public ::testing::Test {
protected:
    testing::TempDir dir;
};

TEST_F(FileSystemTest, WritesEveryByteReplacesTheOldFileAndLeavesNoTemporary) {
    const fs::path file = dir.path() / "image.bin";
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 70000; ++i) {  // several read chunks, every byte value, NULs included
        bytes.push_back(static_cast<uint8_t>(i * 7));
    }
    Put(file, "old and longer than nothing");

    std::string error;
    ASSERT_TRUE(FileSystem::WriteFileAtomically(file, bytes, error, nullptr)) << error;
    FileSystem::ReadResult read = FileSystem::ReadFile(file);
    ASSERT_TRUE(read.bytes) << read.error;
    EXPECT_EQ(*read.bytes, std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"image.bin"});

    ASSERT_TRUE(FileSystem::WriteFileAtomically(file, std::string_view(), error, nullptr)) << error;
    read = FileSystem::ReadFile(file);
    ASSERT_TRUE(read.bytes);
    EXPECT_EQ(*read.bytes, "");
}

TEST_F(FileSystemTest, FailedWriteLeavesTheFinalNameAsItWasAndNoTemporary) {
    struct Case {
        const char* what;
        fs::path path;
    };
    // A directory under the final name makes the last step (the rename) fail, after the
    // temporary was written in full.
    fs::create_directory(dir.path() / "taken");
    Put(dir.path() / "taken" / "inside", "kept");
    const Case cases[] = {
        {"directory missing", dir.path() / "missing" / "file.json"},
        {"final name is a directory", dir.path() / "taken"},
        {"no file name", dir.path() / ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(
            FileSystem::WriteFileAtomically(c.path, std::string_view("new"), error, nullptr));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"taken"});
    }
    EXPECT_EQ(*FileSystem::ReadFile(dir.path() / "taken" / "inside").bytes, "kept");
}

// The seam fails the second write's step: the first and third writes are untouched, and the
// failed one leaves the first file whole under the final name, with the disk's cause.
TEST_F(FileSystemTest, AFailedStepFailsOnlyItsWriteAndLeavesThePreviousFileWhole) {
    struct Case {
        FileFaults::Step step;
        std::error_code cause;
    };
    const Case cases[] = {
        {FileFaults::Step::Open, std::make_error_code(std::errc::no_space_on_device)},
        {FileFaults::Step::Write, std::make_error_code(std::errc::no_space_on_device)},
        {FileFaults::Step::Sync, std::make_error_code(std::errc::io_error)},
        {FileFaults::Step::Rename, std::make_error_code(std::errc::permission_denied)},
    };
    const fs::path file = dir.path() / "prefs.json";
    for (const Case& c : cases) {
        SCOPED_TRACE(FileFaults::Name(c.step));
        FileFaults faults;
        faults.FailNth(c.step, 2);
        std::string error;
        ASSERT_TRUE(
            FileSystem::WriteFileAtomically(file, std::string_view("first"), error, &faults))
            << error;
        EXPECT_FALSE(FileSystem::WriteFileAtomically(file, std::string(5000, 's'), error, &faults));
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.cause.message()), std::string::npos) << error;
        EXPECT_EQ(*FileSystem::ReadFile(file).bytes, "first");
        EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"prefs.json"});

        ASSERT_TRUE(
            FileSystem::WriteFileAtomically(file, std::string_view("third"), error, &faults))
            << error;
        EXPECT_EQ(*FileSystem::ReadFile(file).bytes, "third");
        EXPECT_EQ(faults.Count(c.step), 3u);
    }
}

TEST_F(FileSystemTest, ReadTellsAMissingFileFromOneThatCannotBeRead) {
    FileSystem::ReadResult missing = FileSystem::ReadFile(dir.path() / "absent.json");
    EXPECT_FALSE(missing.bytes);
    EXPECT_TRUE(missing.missing);
    EXPECT_NE(missing.error.find("absent.json"), std::string::npos);

    FileSystem::ReadResult directory = FileSystem::ReadFile(dir.path());
    EXPECT_FALSE(directory.bytes);
    // The path exists but is not a file that can be read, so the error is set while the missing
    // flag stays off.
    EXPECT_FALSE(directory.missing);
    EXPECT_FALSE(directory.error.empty());
}

// A reader racing the writer sees one whole version or the other, never a mix or a part.
TEST_F(FileSystemTest, ConcurrentReaderOnlyEverSeesCompleteFiles) {
    const fs::path file = dir.path() / "photo.jpg";
    const std::string first(200000, 'a');
    const std::string second(150000, 'b');
    std::string error;
    ASSERT_TRUE(FileSystem::WriteFileAtomically(file, first, error, nullptr)) << error;

    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::thread reader([&] {
        while (!done) {
            FileSystem::ReadResult read = FileSystem::ReadFile(file);
            if (!read.bytes || (*read.bytes != first && *read.bytes != second)) {
                ++torn;
            }
        }
    });
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(FileSystem::WriteFileAtomically(file, i % 2 ? first : second, error, nullptr))
            << error;
    }
    done = true;
    reader.join();
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"photo.jpg"});
}

}  // namespace
}  // namespace orrin::platform
