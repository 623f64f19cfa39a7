#include "imaging/PhotoEncoder.h"

#include "imaging/TextureUtils.h"
#include "platform/image/JpegEncoder.h"
#include "platform/image/RowOrder.h"

namespace orrin {

PhotoEncoder::Result PhotoEncoder::Encode(const platform::ImageView& image,
                                          platform::MirrorMode mirror, bool quarterTurn,
                                          Buffers& buffers, bool keepPicture) {
    Result result;
    if (!keepPicture && platform::YuvJpegEncoder::CanEncode(image.format)) {
        using Turn = platform::YuvJpegEncoder::Turn;
        const bool rowsReversed = mirror == platform::MirrorMode::MirrorY;
        const Turn turn = quarterTurn
                              ? (rowsReversed ? Turn::CounterClockwise90 : Turn::Clockwise90)
                              : (rowsReversed ? Turn::None : Turn::Rotate180);
        result.jpeg = platform::YuvJpegEncoder::Encode(image, turn, JPEG_QUALITY, buffers.yuv,
                                                       result.width, result.height);
        // Only a valid image gets here: a failure is the encoder's.
        result.converted = true;
        return result;
    }
    if (!platform::ConvertToRgb24(image, mirror, buffers.converted)) {
        return result;
    }
    result.width = image.width;
    result.height = image.height;
    if (quarterTurn) {
        buffers.rotated.resize(buffers.converted.size());
        if (!TextureUtils::RotateRgb24(buffers.converted, image.width, image.height,
                                       buffers.rotated, false)) {
            return result;
        }
        result.width = image.height;
        result.height = image.width;
    }
    result.converted = true;
    platform::ImageView picture;
    picture.format = platform::PixelFormat::RGB24;
    picture.width = result.width;
    picture.height = result.height;
    picture.planes[0] = Upright(buffers, quarterTurn).data();
    picture.strides[0] = result.width * 3;
    result.jpeg =
        platform::JpegEncoder::Encode(picture, JPEG_QUALITY, platform::RowOrder::BottomFirst);
    return result;
}

}  // namespace orrin
