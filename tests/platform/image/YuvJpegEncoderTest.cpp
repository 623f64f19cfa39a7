// JPEG files straight from NV21 / NV12 planes: every turn at odd sizes (where the chroma planes
// round up), the limited range brought to full range, and the images it refuses.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/image/ImageDecode.h"
#include "platform/image/YuvJpegEncoder.h"

namespace orrin::platform {
namespace {

using Turn = YuvJpegEncoder::Turn;

// A w x h NV image whose left half is limited-range black (16) and right half white (235),
// chroma neutral.
struct YuvHalves {
    int width;
    int height;
    std::vector<uint8_t> luma;
    std::vector<uint8_t> chroma;
    YuvHalves(int w, int h)
        : width(w),
          height(h),
          luma(static_cast<size_t>(w * h)),
          chroma(static_cast<size_t>(2 * ((w + 1) / 2) * ((h + 1) / 2)), 128) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                luma[static_cast<size_t>(y * w + x)] = x < w / 2 ? 16 : 235;
            }
        }
    }
    ImageView View(PixelFormat format) const {
        ImageView view;
        view.format = format;
        view.width = width;
        view.height = height;
        view.planes[0] = luma.data();
        view.planes[1] = chroma.data();
        view.strides[0] = width;
        view.strides[1] = 2 * ((width + 1) / 2);
        return view;
    }
};

TEST(YuvJpegEncoderTest, EachTurnAtAnOddSizeLandsTheHalvesWhereTheTurnPutsThem) {
    struct Case {
        Turn turn;
        int width;
        int height;
        // Where the white half lies in the file: right, bottom, left or top.
        char white;
    };
    const Case cases[] = {
        {Turn::None, 63, 47, 'r'},
        {Turn::Rotate180, 63, 47, 'l'},
        {Turn::Clockwise90, 47, 63, 'b'},
        {Turn::CounterClockwise90, 47, 63, 't'},
    };
    const YuvHalves image(63, 47);
    YuvJpegEncoder::Work work;
    for (const PixelFormat format : {PixelFormat::NV21, PixelFormat::NV12}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(static_cast<int>(c.turn));
            int width = 0;
            int height = 0;
            const std::vector<uint8_t> file =
                YuvJpegEncoder::Encode(image.View(format), c.turn, 90, work, width, height);
            ASSERT_FALSE(file.empty());
            EXPECT_EQ(width, c.width);
            EXPECT_EQ(height, c.height);
            const std::optional<testing::DecodedImage> decoded = testing::DecodeJpeg(file);
            ASSERT_TRUE(decoded.has_value());
            EXPECT_EQ(decoded->width, c.width);
            EXPECT_EQ(decoded->height, c.height);
            const int nearWhiteX = c.white == 'r' ? c.width - 3 : c.white == 'l' ? 2 : c.width / 2;
            const int nearWhiteY = c.white == 'b'   ? c.height - 3
                                   : c.white == 't' ? 2
                                                    : c.height / 2;
            const int nearBlackX = c.white == 'r' ? 2 : c.white == 'l' ? c.width - 3 : c.width / 2;
            const int nearBlackY = c.white == 'b'   ? 2
                                   : c.white == 't' ? c.height - 3
                                                    : c.height / 2;
            // Limited-range black and white become full-range 0 and 255.
            for (int channel = 0; channel < 3; ++channel) {
                EXPECT_GE(decoded->Sample(nearWhiteX, nearWhiteY, channel), 245);
                EXPECT_LE(decoded->Sample(nearBlackX, nearBlackY, channel), 10);
            }
        }
    }
}

TEST(YuvJpegEncoderTest, ImagesItCannotReadGiveNoFile) {
    const YuvHalves image(8, 6);
    YuvJpegEncoder::Work work;
    int width = -1;
    int height = -1;
    ImageView rgb = image.View(PixelFormat::NV21);
    rgb.format = PixelFormat::RGB24;
    ImageView noChroma = image.View(PixelFormat::NV21);
    noChroma.planes[1] = nullptr;
    ImageView shortRows = image.View(PixelFormat::NV12);
    shortRows.strides[0] = 7;
    for (const ImageView& view : {rgb, noChroma, shortRows}) {
        EXPECT_TRUE(YuvJpegEncoder::Encode(view, Turn::None, 75, work, width, height).empty());
    }
}

}  // namespace
}  // namespace orrin::platform
