#pragma once

#include <regex>
#include <string>

namespace orrin::sim {

// A room JSON with each photo's directory written as "$DATA_DIR", as the transcript writes it:
// the path names the run's data directory, and a temporary one is new for every run.
inline std::string WithPhotoDirsOut(const std::string& json) {
    static const std::regex photoPath(R"re("Path":"[^"]*/(photo_capture_[0-9]+\.jpg)")re");
    return std::regex_replace(json, photoPath, R"("Path":"$$DATA_DIR/capture/$1")");
}

}  // namespace orrin::sim
