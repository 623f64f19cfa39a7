#include "sim/JpegFrameCheck.h"

#include <turbojpeg.h>

#include <fstream>
#include <iterator>

namespace orrin::sim {

JpegFrameCheck::JpegFrameCheck() : decoder_(tjInitDecompress()) {}

JpegFrameCheck::~JpegFrameCheck() {
    if (decoder_ != nullptr) {
        tjDestroy(static_cast<tjhandle>(decoder_));
    }
}

JpegFrameCheck::Frame JpegFrameCheck::CheckFile(const std::string& path,
                                                std::int64_t announcedBytes) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return {false, 0, 0, "the frame file is missing"};
    }
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                           std::istreambuf_iterator<char>());
    if (static_cast<std::int64_t>(bytes.size()) != announcedBytes) {
        return {false, 0, 0,
                "the frame file holds " + std::to_string(bytes.size()) + " bytes, not the " +
                    std::to_string(announcedBytes) + " the call gives"};
    }
    return CheckBytes(bytes);
}

JpegFrameCheck::Frame JpegFrameCheck::CheckBytes(const std::vector<unsigned char>& bytes) {
    auto* decoder = static_cast<tjhandle>(decoder_);
    if (decoder == nullptr) {
        return {false, 0, 0, "no JPEG decoder"};
    }
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colourspace = 0;
    if (bytes.empty() ||
        tjDecompressHeader3(decoder, bytes.data(), static_cast<unsigned long>(bytes.size()), &width,
                            &height, &subsampling, &colourspace) != 0 ||
        width <= 0 || height <= 0) {
        return {false, 0, 0, "not a JPEG header"};
    }
    pixels_.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    if (tjDecompress2(decoder, bytes.data(), static_cast<unsigned long>(bytes.size()),
                      pixels_.data(), width, 0, height, TJPF_RGB, 0) != 0) {
        return {false, width, height,
                std::string("the picture does not decode: ") + tjGetErrorStr2(decoder)};
    }
    return {true, width, height, ""};
}

}  // namespace orrin::sim
