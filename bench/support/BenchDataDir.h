#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace orrin::bench {

// A fresh directory under `parent` (the system's temporary one unless given), so stored
// first-use flags never carry over between runs; the temporary directory itself when none can be
// made.
inline std::string MakeBenchDataDir(
    const char* prefix,
    const std::filesystem::path& parent = std::filesystem::temp_directory_path()) {
    std::string pattern = (parent / (std::string(prefix) + "-XXXXXX")).string();
    const char* made = mkdtemp(pattern.data());
    return made != nullptr ? std::string(made) : std::filesystem::temp_directory_path().string();
}

}  // namespace orrin::bench
