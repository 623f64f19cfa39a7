#include "sim/OutputFile.h"

#include <filesystem>
#include <fstream>

namespace orrin::sim {

bool OutputFile::Write(const std::string& pathText, const std::string& text, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code code;
    const fs::path path(pathText);
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), code);
    }
    const fs::path partial = path.string() + ".partial";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file << text;
        if (!file.flush()) {
            error = "cannot write " + pathText;
            fs::remove(partial, code);
            return false;
        }
    }
    fs::rename(partial, path, code);
    if (code) {
        error = "cannot write " + pathText + ": " + code.message();
        fs::remove(partial, code);
        return false;
    }
    return true;
}

}  // namespace orrin::sim
