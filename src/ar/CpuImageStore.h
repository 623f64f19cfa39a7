#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/image/ImageView.h"

namespace orrin::ar {

class ArCpuImage;

// The bytes of one image, rows packed without padding.
struct CpuImageData {
    platform::PixelFormat format = platform::PixelFormat::RGB24;
    int32_t width = 0;
    int32_t height = 0;
    int planeCount = 1;
    std::array<std::vector<uint8_t>, 2> planes;
    std::array<int32_t, 2> strides{};

    platform::ImageView view() const;
};

// The latest image of one source. The host's memory is only valid during its call, so each
// image is copied here once, when it arrives; handing it out (ArCpuImage) shares that copy.
// When nobody holds the previous image any more its storage is reused, so a steady stream of
// frames of one size allocates nothing. Main thread only.
class CpuImageStore {
public:
    // False with `error` for an image whose format, size, planes or strides cannot describe it.
    static bool Check(const platform::ImageView& image, std::string& error);
    // Copies the image. False with `error`, keeping the previous image, when Check fails.
    bool Store(const platform::ImageView& image, std::string& error);
    bool TryAcquire(ArCpuImage& out) const;
    // The latest image's bytes for another thread to read. The store never writes into them
    // again (the next image gets storage of its own), so they stay as they are for as long as
    // the taker holds them, wherever it lets go; null before the first image.
    std::shared_ptr<const CpuImageData> ShareLatest();
    // How many images were stored.
    uint64_t storedCount() const { return storedCount_; }
    bool empty() const { return latest_ == nullptr; }
    void Clear() { latest_.reset(); }

private:
    std::shared_ptr<CpuImageData> latest_;
    bool latestShared_ = false;
    uint64_t storedCount_ = 0;
};

}  // namespace orrin::ar
