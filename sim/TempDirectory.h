#pragma once

#include <string>

namespace orrin::sim {

// A fresh directory under the system's temporary directory, removed with everything in it when
// the object goes.
class TempDirectory {
public:
    TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;
    ~TempDirectory();

    // Empty when no directory could be made.
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace orrin::sim
