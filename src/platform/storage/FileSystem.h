#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orrin::platform {

class FileFaults;

// Whole-file reads and writes for files that the host or a later run reads back. Nothing here
// touches the engine, so the image and photo writers can call it from a worker thread.
class FileSystem {
public:
    struct ReadResult {
        std::optional<std::string> bytes;  // the whole file; empty optional on failure
        bool missing = false;              // the file does not exist (bytes is empty)
        std::string error;                 // why bytes is empty, for the error log
    };

    // Writes `bytes` under a temporary name in the same directory, flushes them to the device,
    // then renames the temporary over `path`. Readers see the old file or the complete new one,
    // never a part. On failure the temporary is removed, `path` is left as it was, and the
    // answer is false with the cause in `error`. Every writer passes its engine's `faults`
    // (FileFaults::Of), so tests can make any step of any write fail; null where no engine is.
    static bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                    std::string& error, FileFaults* faults);
    static bool WriteFileAtomically(const std::filesystem::path& path,
                                    std::span<const std::uint8_t> bytes, std::string& error,
                                    FileFaults* faults);

    static ReadResult ReadFile(const std::filesystem::path& path);
};

}  // namespace orrin::platform
