#pragma once

#include <string>
#include <string_view>

namespace orrin::sim {

// A room JSON with each photo's directory written as "$DATA_DIR", as the transcript writes it:
// the path names the run's data directory, and a temporary one is new for every run.
inline std::string WithPhotoDirsOut(std::string json) {
    constexpr std::string_view kPathKey = "\"Path\":\"";
    constexpr std::string_view kPhotoFile = "/capture/photo_capture_";
    for (size_t at = json.find(kPathKey); at != std::string::npos; at = json.find(kPathKey, at)) {
        at += kPathKey.size();
        const size_t end = json.find('"', at);
        const size_t file = json.find(kPhotoFile, at);
        if (file != std::string::npos && file < end) {
            json.replace(at, file - at, "$DATA_DIR");
        }
    }
    return json;
}

}  // namespace orrin::sim
