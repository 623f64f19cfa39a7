/*
 * Compresses one image into a JPEG held in memory. Encode maps the pixel format to the library's
 * own, lets the shared check vet size, plane and stride, then runs a compressor created for that
 * call alone. The result is copied out of the library's buffer, and each failure logs one line and
 * returns an empty vector.
 */
#include "platform/image/JpegEncoder.h"

#include <turbojpeg.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/image/ImageChecks.h"

namespace orrin::platform {
namespace {

struct CompressorCloser {
    void operator()(void* handle) const { tjDestroy(handle); }
};
struct TurboBufferFree {
    void operator()(unsigned char* buffer) const { tjFree(buffer); }
};

}  // namespace

std::vector<uint8_t> JpegEncoder::Encode(const ImageView& image, int quality, RowOrder order) {
    int pixelFormat = 0;
    int subsampling = TJSAMP_420;
    switch (image.format) {
        case PixelFormat::RGB24:
            pixelFormat = TJPF_RGB;
            break;
        case PixelFormat::RGBA32:
            pixelFormat = TJPF_RGBA;
            break;
        case PixelFormat::R8:
            pixelFormat = TJPF_GRAY;
            subsampling = TJSAMP_GRAY;  // a gray source has no chroma to subsample
            break;
        default:
            LogImageError(std::string("EncodeToJPG: ") + PixelFormatName(image.format) +
                          " images cannot be written as JPEG");
            return {};
    }
    if (!CheckSinglePlaneImage(image, "EncodeToJPG")) {
        return {};
    }

    const std::unique_ptr<void, CompressorCloser> compressor(tjInitCompress());
    if (!compressor) {
        // With no handle to ask, the null argument fetches the library's global error text.
        LogImageError(std::string("EncodeToJPG: ") + tjGetErrorStr2(nullptr));
        return {};
    }
    unsigned char* jpeg = nullptr;  // the library allocates it
    unsigned long jpegSize = 0;
    const int flags = order == RowOrder::BottomFirst ? TJFLAG_BOTTOMUP : 0;
    const int status =
        tjCompress2(compressor.get(), image.planes[0], image.width, image.strides[0], image.height,
                    pixelFormat, &jpeg, &jpegSize, subsampling, std::clamp(quality, 1, 100), flags);
    // Takes ownership only now, because the call above sets the pointer, and before the status
    // test, so each return below releases the buffer through tjFree, even when the copy into the
    // vector throws.
    const std::unique_ptr<unsigned char, TurboBufferFree> owned(jpeg);
    if (status != 0 || jpeg == nullptr || jpegSize == 0) {
        LogImageError(std::string("EncodeToJPG: ") + tjGetErrorStr2(compressor.get()));
        return {};
    }
    return std::vector<uint8_t>(jpeg, jpeg + jpegSize);
}

}  // namespace orrin::platform
