#pragma once

#include <string>

namespace orrin::sim {

// One output of the simulator, written whole under a temporary name and then renamed, so that a
// reader never sees half a file. Missing directories are made.
class OutputFile {
public:
    static bool Write(const std::string& path, const std::string& text, std::string& error);
};

}  // namespace orrin::sim
