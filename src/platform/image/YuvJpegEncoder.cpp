#include "platform/image/YuvJpegEncoder.h"

#include <libyuv.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>

#include "platform/image/ImageChecks.h"
#include "platform/image/PixelConversion.h"

namespace orrin::platform {
namespace {

struct YuvCompressorCloser {
    void operator()(void* handle) const { tjDestroy(handle); }
};
struct YuvTurboBufferFree {
    void operator()(unsigned char* buffer) const { tjFree(buffer); }
};

// Limited-range samples to full range: luma 16..235 to 0..255 (x 255/219), chroma 16..240 to
// 0..255 about 128 (x 255/224), in 8.8 fixed point, written so that the loops vectorise: an
// element-wise table look-up would cost more than the encode saves.
void ExpandLuma(uint8_t* samples, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const int v = (static_cast<int>(samples[i]) - 16) * 298 + 128;
        samples[i] = static_cast<uint8_t>(std::clamp(v >> 8, 0, 255));
    }
}

void ExpandChroma(uint8_t* samples, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const int v = (static_cast<int>(samples[i]) - 128) * 291 + 128 * 256 + 128;
        samples[i] = static_cast<uint8_t>(std::clamp(v >> 8, 0, 255));
    }
}

libyuv::RotationMode ModeOf(YuvJpegEncoder::Turn turn) {
    switch (turn) {
        case YuvJpegEncoder::Turn::Clockwise90:
            return libyuv::kRotate90;
        case YuvJpegEncoder::Turn::Rotate180:
            return libyuv::kRotate180;
        case YuvJpegEncoder::Turn::CounterClockwise90:
            return libyuv::kRotate270;
        case YuvJpegEncoder::Turn::None:
            break;
    }
    return libyuv::kRotate0;
}

}  // namespace

std::vector<uint8_t> YuvJpegEncoder::Encode(const ImageView& image, Turn turn, int quality,
                                            Work& work, int& width, int& height) {
    if (!CanEncode(image.format)) {
        LogImageError(std::string("YuvJpegEncoder: ") + PixelFormatName(image.format) +
                      " images are not encoded here");
        return {};
    }
    if (image.width <= 0 || image.height <= 0 || image.width > kMaxImageDimension ||
        image.height > kMaxImageDimension || image.planes[0] == nullptr ||
        image.planes[1] == nullptr || image.strides[0] < image.width ||
        image.strides[1] < 2 * ((image.width + 1) / 2)) {
        LogImageError("YuvJpegEncoder: the image's size, planes or strides are out of range");
        return {};
    }
    const bool quarter = turn == Turn::Clockwise90 || turn == Turn::CounterClockwise90;
    width = quarter ? image.height : image.width;
    height = quarter ? image.width : image.height;
    const int chromaWidth = (width + 1) / 2;
    const int chromaHeight = (height + 1) / 2;
    const size_t lumaBytes = static_cast<size_t>(width) * static_cast<size_t>(height);
    const size_t chromaBytes = static_cast<size_t>(chromaWidth) * static_cast<size_t>(chromaHeight);
    work.planes.resize(lumaBytes + 2 * chromaBytes);
    uint8_t* y = work.planes.data();
    uint8_t* u = y + lumaBytes;
    uint8_t* v = u + chromaBytes;
    // NV21 interleaves V before U: the same split with the two outputs swapped.
    const bool vFirst = image.format == PixelFormat::NV21;
    if (libyuv::NV12ToI420Rotate(image.planes[0], image.strides[0], image.planes[1],
                                 image.strides[1], y, width, vFirst ? v : u, chromaWidth,
                                 vFirst ? u : v, chromaWidth, image.width, image.height,
                                 ModeOf(turn)) != 0) {
        LogImageError("YuvJpegEncoder: the planes could not be turned");
        return {};
    }
    ExpandLuma(y, lumaBytes);
    ExpandChroma(u, 2 * chromaBytes);

    const std::unique_ptr<void, YuvCompressorCloser> compressor(tjInitCompress());
    if (!compressor) {
        LogImageError(std::string("YuvJpegEncoder: ") + tjGetErrorStr2(nullptr));
        return {};
    }
    const unsigned char* planes[3] = {y, u, v};
    const int strides[3] = {width, chromaWidth, chromaWidth};
    unsigned char* jpeg = nullptr;  // the library allocates it
    unsigned long jpegSize = 0;
    const int status =
        tjCompressFromYUVPlanes(compressor.get(), planes, width, strides, height, TJSAMP_420, &jpeg,
                                &jpegSize, std::clamp(quality, 1, 100), 0);
    const std::unique_ptr<unsigned char, YuvTurboBufferFree> owned(jpeg);
    if (status != 0 || jpeg == nullptr || jpegSize == 0) {
        LogImageError(std::string("YuvJpegEncoder: ") + tjGetErrorStr2(compressor.get()));
        return {};
    }
    return std::vector<uint8_t>(jpeg, jpeg + jpegSize);
}

}  // namespace orrin::platform
