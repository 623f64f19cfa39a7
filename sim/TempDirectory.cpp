/*
 * Makes a uniquely named directory under the system's temporary path and removes it with its
 * contents on destruction; if it cannot be made, path_ stays empty and nothing is removed.
 */
#include "sim/TempDirectory.h"

#include <stdlib.h>

#include <filesystem>

namespace orrin::sim {

TempDirectory::TempDirectory() {
    std::error_code error;
    const auto base = std::filesystem::temp_directory_path(error);
    if (error) {
        return;
    }
    std::string pattern = (base / "orrin-sim-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) {
        path_ = pattern;
    }
}

TempDirectory::~TempDirectory() {
    if (!path_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
}

}  // namespace orrin::sim
