#include "ar/CpuImageStore.h"

#include <cstring>

#include "ar/ArCpuImage.h"
#include "platform/image/PixelConversion.h"

namespace orrin::ar {

namespace {

int PlaneCount(platform::PixelFormat format) {
    return platform::HasChromaPlane(format) ? 2 : 1;
}

// Bytes of one row of a plane: an NV chroma row holds one pair for every two pixels, rounded up.
int32_t RowBytes(const platform::ImageView& image, int plane) {
    // For a chroma plane of width 5 this is 2 * 3 = 6 bytes.
    return plane == 0 ? image.width * platform::BytesPerPixel(image.format)
                      : 2 * ((image.width + 1) / 2);
}

int32_t Rows(const platform::ImageView& image, int plane) {
    // Chroma has half the rows, rounded up: height 5 gives 3.
    return plane == 0 ? image.height : (image.height + 1) / 2;
}

}  // namespace

// The view borrows the plane pointers, so it is valid only while this data lives and its planes
// are not refilled.
platform::ImageView CpuImageData::view() const {
    platform::ImageView image;
    image.format = format;
    image.width = width;
    image.height = height;
    for (int plane = 0; plane < planeCount; ++plane) {
        image.planes[plane] = planes[plane].data();
        image.strides[plane] = strides[plane];
    }
    return image;
}

bool CpuImageStore::Check(const platform::ImageView& image, std::string& error) {
    if (platform::BytesPerPixel(image.format) == 0 || image.width <= 0 || image.height <= 0 ||
        image.width > platform::kMaxImageDimension || image.height > platform::kMaxImageDimension) {
        error = "image of an unknown format or out of range size";
        return false;
    }
    const int planeCount = PlaneCount(image.format);
    for (int plane = 0; plane < planeCount; ++plane) {
        // A stride larger than the row is accepted as padding; a negative one fails here.
        if (image.planes[plane] == nullptr || image.strides[plane] < RowBytes(image, plane)) {
            error = "image plane missing or shorter than its rows";
            return false;
        }
    }
    return true;
}

bool CpuImageStore::Store(const platform::ImageView& image, std::string& error) {
    if (!Check(image, error)) {
        return false;
    }
    const int planeCount = PlaneCount(image.format);
    // Reuse the previous storage unless an acquired image still shares it or another thread
    // was given it.
    if (latest_ == nullptr || latest_.use_count() > 1 || latestShared_) {
        latest_ = std::make_shared<CpuImageData>();
        latestShared_ = false;
    }
    ++storedCount_;
    CpuImageData& data = *latest_;
    data.format = image.format;
    data.width = image.width;
    data.height = image.height;
    data.planeCount = planeCount;
    for (int plane = 0; plane < 2; ++plane) {
        if (plane >= planeCount) {
            data.planes[plane].clear();
            data.strides[plane] = 0;
            continue;
        }
        const int32_t rowBytes = RowBytes(image, plane);
        const int32_t rows = Rows(image, plane);
        std::vector<uint8_t>& bytes = data.planes[plane];
        bytes.resize(static_cast<size_t>(rowBytes) * static_cast<size_t>(rows));
        const uint8_t* source = image.planes[plane];
        if (image.strides[plane] == rowBytes) {
            std::memcpy(bytes.data(), source, bytes.size());
        } else {
            for (int32_t row = 0; row < rows; ++row) {
                std::memcpy(bytes.data() + static_cast<size_t>(row) * rowBytes,
                            source + static_cast<size_t>(row) * image.strides[plane],
                            static_cast<size_t>(rowBytes));
            }
        }
        data.strides[plane] = rowBytes;
    }
    return true;
}

std::shared_ptr<const CpuImageData> CpuImageStore::ShareLatest() {
    latestShared_ = latest_ != nullptr;
    return latest_;
}

bool CpuImageStore::TryAcquire(ArCpuImage& out) const {
    // Assigned even when there is no image, so out does not keep an older one after a false
    // result.
    out.data_ = latest_;
    return latest_ != nullptr;
}

}  // namespace orrin::ar
