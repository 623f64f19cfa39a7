#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orrin::sim {

// Reads a JPEG frame the module handed over and says whether it is one: the announced number of
// bytes, a header TurboJPEG reads and a picture it decodes in full.
class JpegFrameCheck {
public:
    struct Frame {
        bool valid = false;
        int width = 0;
        int height = 0;
        std::string error;  // why not, when not valid
    };

    JpegFrameCheck();
    ~JpegFrameCheck();
    JpegFrameCheck(const JpegFrameCheck&) = delete;
    JpegFrameCheck& operator=(const JpegFrameCheck&) = delete;

    // The file at `path`, which the call said holds `announcedBytes`.
    Frame CheckFile(const std::string& path, std::int64_t announcedBytes);
    Frame CheckBytes(const std::vector<unsigned char>& bytes);
    // The last picture decoded in full, RGB24 rows without padding.
    const std::vector<unsigned char>& pixels() const { return pixels_; }

private:
    void* decoder_ = nullptr;
    std::vector<unsigned char> pixels_;
};

}  // namespace orrin::sim
