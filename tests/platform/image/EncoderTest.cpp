/*
 * Encodes small synthetic images to JPEG and PNG and decodes them again to compare with the source
 * pixels. Gradient makes the pixels, View wraps them as an ImageView without copying, and the
 * decoders from the test support turn the file bytes back into samples. JPEG loses detail, so its
 * results are checked against tolerances, while PNG has to match exactly. The last test takes
 * input that neither encoder may write and expects an empty result with one logged error, which is
 * why it alone needs the engine fixture.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/image/ImageDecode.h"
#include "platform/image/JpegEncoder.h"
#include "platform/image/PngEncoder.h"
#include "support/EngineFixture.h"

namespace orrin::platform {
namespace {

using orrin::testing::DecodeJpeg;
using orrin::testing::DecodePng;

// A smooth picture: each channel a different ramp, as JPEG handles well.
std::vector<uint8_t> Gradient(int width, int height, int channels) {
    // Width and height must both be at least 2, because the ramps divide by width - 1 and height -
    // 1.
    std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * height * channels);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * width + x) * channels;
            // Each ramp runs from 0 to 255 across the image: at width 64 the last column gives 63
            // * 255 / 63 = 255. The fourth channel, used as alpha, is a constant 200. With one
            // channel only the horizontal ramp is used.
            const int ramp[4] = {x * 255 / (width - 1), y * 255 / (height - 1),
                                 (x + y) * 255 / (width + height - 2), 200};
            for (int c = 0; c < channels; ++c) {
                p[c] = static_cast<uint8_t>(ramp[c]);
            }
        }
    }
    return pixels;
}

// The view only points into `pixels`, so the vector must outlive it. Rows are taken as tightly
// packed, and the second plane is left empty even for two-plane formats.
ImageView View(PixelFormat format, int width, int height, const std::vector<uint8_t>& pixels) {
    return {format, width, height, {pixels.data(), nullptr}, {width * BytesPerPixel(format), 0}};
}

// --- JPEG -------------------------------------------------------------------------------------

TEST(JpegEncoderTest, ColourAndGrayImagesDecodeBackCloseToTheSource) {
    struct Case {
        PixelFormat format;
        int channels;  // in the source
        int compared;  // channels compared after decoding (alpha is not in a JPEG)
    };
    for (const Case c : {Case{PixelFormat::RGB24, 3, 3}, Case{PixelFormat::RGBA32, 4, 3},
                         Case{PixelFormat::R8, 1, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.format));
        const int width = 64;
        const int height = 48;
        const std::vector<uint8_t> source = Gradient(width, height, c.channels);
        const std::vector<uint8_t> file =
            JpegEncoder::Encode(View(c.format, width, height, source));
        ASSERT_GE(file.size(), 4u);
        // A JPEG file opens with the start-of-image marker FF D8 and closes with the end-of-image
        // marker FF D9, so these four bytes show that the file is complete at both ends.
        EXPECT_EQ(file[0], 0xFF);
        EXPECT_EQ(file[1], 0xD8);
        EXPECT_EQ(file[file.size() - 2], 0xFF);
        EXPECT_EQ(file[file.size() - 1], 0xD9);

        const auto decoded = DecodeJpeg(file, c.compared == 1);
        ASSERT_TRUE(decoded.has_value());
        ASSERT_EQ(decoded->width, width);
        ASSERT_EQ(decoded->height, height);
        long totalError = 0;
        int worst = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                for (int ch = 0; ch < c.compared; ++ch) {
                    // Steps through the source by its own channel count but reads only the
                    // compared ones, so for RGBA32 the alpha byte is skipped.
                    const int expected =
                        source[(static_cast<std::size_t>(y) * width + x) * c.channels + ch];
                    const int error = std::abs(decoded->Sample(x, y, ch) - expected);
                    totalError += error;
                    worst = std::max(worst, error);
                }
            }
        }
        // The mean catches a general shift in colour or brightness; for RGB24 it covers 64 * 48 *
        // 3 = 9216 samples. The limit on the worst sample catches a local fault that the mean
        // would hide.
        EXPECT_LT(static_cast<double>(totalError) / (width * height * c.compared), 2.0);
        EXPECT_LE(worst, 16);
    }
}

TEST(JpegEncoderTest, BottomFirstWritesTheLastRowAtTheTop) {
    // Top half white, bottom half black in memory order.
    const int width = 16;
    const int height = 16;
    std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * height, 0);
    // Fills the first 128 of 256 bytes, rows 0 to 7. The edge then falls between two rows of
    // JPEG's 8 by 8 blocks in either row order, so no block mixes white and black.
    std::fill(pixels.begin(), pixels.begin() + width * height / 2, 255);
    const ImageView image = View(PixelFormat::R8, width, height, pixels);

    const auto topFirst = DecodeJpeg(JpegEncoder::Encode(image, 90, RowOrder::TopFirst), true);
    const auto bottomFirst =
        DecodeJpeg(JpegEncoder::Encode(image, 90, RowOrder::BottomFirst), true);
    ASSERT_TRUE(topFirst && bottomFirst);
    // Samples the outermost rows with wide margins, since lossy coding need not give back exactly
    // 255 and 0.
    EXPECT_GT(topFirst->Sample(8, 0, 0), 200);
    EXPECT_LT(topFirst->Sample(8, height - 1, 0), 50);
    EXPECT_LT(bottomFirst->Sample(8, 0, 0), 50);
    EXPECT_GT(bottomFirst->Sample(8, height - 1, 0), 200);
}

TEST(JpegEncoderTest, QualityOutsideTheScaleIsClamped) {
    const std::vector<uint8_t> source = Gradient(32, 32, 3);
    const ImageView image = View(PixelFormat::RGB24, 32, 32, source);
    // Out-of-range values have to give the very same bytes as the nearest end of the scale, 1 or
    // 100.
    EXPECT_EQ(JpegEncoder::Encode(image, -5), JpegEncoder::Encode(image, 1));
    EXPECT_EQ(JpegEncoder::Encode(image, 1000), JpegEncoder::Encode(image, 100));
    // Guards the two checks above, which would also pass if the encoder ignored quality
    // altogether.
    EXPECT_LT(JpegEncoder::Encode(image, 1).size(), JpegEncoder::Encode(image, 100).size());
}

// --- PNG --------------------------------------------------------------------------------------

// Values whose two bytes differ, so a missing or doubled byte swap cannot pass.
TEST(PngEncoderTest, SixteenBitDepthDecodesToTheSameValues) {
    const int width = 7;
    const int height = 5;
    std::vector<uint16_t> depth(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < depth.size(); ++i) {
        // The cast wraps values past 16 bits: index 13 gives 64621, and index 14 gives 69572 -
        // 65536 = 4036. Both sides are compared after the wrap, so this does no harm.
        depth[i] = static_cast<uint16_t>(0x0102 + i * 0x1357);
    }
    // Puts both ends of the 16-bit range into the picture, replacing the first two computed
    // values.
    depth[0] = 0;
    depth[1] = 0xFFFF;
    std::vector<uint8_t> bytes(depth.size() * 2);
    // Copies the values in the machine's own byte order, whereas PNG stores 16-bit samples high
    // byte first. On a little-endian machine the encoder therefore has to swap each pair.
    std::memcpy(bytes.data(), depth.data(), bytes.size());

    const auto decoded =
        DecodePng(PngEncoder::Encode(View(PixelFormat::R16, width, height, bytes)));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->width, width);
    EXPECT_EQ(decoded->height, height);
    EXPECT_EQ(decoded->channels, 1);
    EXPECT_EQ(decoded->bitDepth, 16);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            EXPECT_EQ(decoded->Sample(x, y, 0), depth[static_cast<std::size_t>(y * width + x)])
                << "(" << x << ", " << y << ")";
        }
    }
}

TEST(PngEncoderTest, EightBitImagesRoundTripExactlyInEitherRowOrder) {
    struct Case {
        PixelFormat format;
        int channels;
    };
    for (const Case c :
         {Case{PixelFormat::RGB24, 3}, Case{PixelFormat::RGBA32, 4}, Case{PixelFormat::R8, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.format));
        const int width = 9;
        const int height = 4;
        const std::vector<uint8_t> source = Gradient(width, height, c.channels);
        for (const RowOrder order : {RowOrder::TopFirst, RowOrder::BottomFirst}) {
            const auto decoded =
                DecodePng(PngEncoder::Encode(View(c.format, width, height, source), order));
            ASSERT_TRUE(decoded.has_value());
            // Channel count and depth are asserted before the rows are compared, because the
            // offsets and lengths used for memcmp depend on them.
            ASSERT_EQ(decoded->channels, c.channels);
            ASSERT_EQ(decoded->bitDepth, 8);
            for (int y = 0; y < height; ++y) {
                // With BottomFirst the file's top row is the last source row: at height 4, row 0
                // is compared with source row 3 and row 3 with source row 0.
                const int sourceRow = order == RowOrder::TopFirst ? y : height - 1 - y;
                const auto* expected =
                    source.data() + static_cast<std::size_t>(sourceRow) * width * c.channels;
                // Relies on the decoder returning rows with no padding between them.
                const auto* actual =
                    decoded->pixels.data() + static_cast<std::size_t>(y) * width * c.channels;
                EXPECT_EQ(
                    std::memcmp(expected, actual, static_cast<std::size_t>(width) * c.channels), 0)
                    << "row " << y;
            }
        }
    }
}

// --- refusals, both encoders -----------------------------------------------------------------

class EncoderRefusalTest : public testing::EngineFixture {};

TEST_F(EncoderRefusalTest, UnwritableImagesGiveNoBytesAndOneErrorLine) {
    // 256 bytes, well above the 64 that a 4 by 4 image needs at four bytes a pixel, so a refusal
    // cannot be put down to a buffer that is too small.
    const std::vector<uint8_t> pixels(64 * 4, 100);
    struct Case {
        const char* what;
        ImageView image;
        bool jpeg;
    };
    // The short strides miss by a single byte: four RGB24 pixels need 12 bytes and get 11, four
    // R16 pixels need 8 and get 7. The case without pixels has a valid size and stride, so only
    // the null pointer can cause its refusal.
    const Case cases[] = {
        {"JPEG cannot hold 16-bit depth", View(PixelFormat::R16, 4, 4, pixels), true},
        {"JPEG cannot hold float depth", View(PixelFormat::R32F, 4, 4, pixels), true},
        {"a camera format is not an encoder input", View(PixelFormat::NV21, 4, 4, pixels), true},
        {"PNG cannot hold float depth", View(PixelFormat::R32F, 4, 4, pixels), false},
        {"PNG: camera format", View(PixelFormat::NV12, 4, 4, pixels), false},
        {"JPEG: stride short of a row",
         ImageView{PixelFormat::RGB24, 4, 4, {pixels.data(), nullptr}, {11, 0}}, true},
        {"PNG: stride short of a row",
         ImageView{PixelFormat::R16, 4, 4, {pixels.data(), nullptr}, {7, 0}}, false},
        {"JPEG: empty image", View(PixelFormat::RGB24, 0, 0, pixels), true},
        {"PNG: no pixels", ImageView{PixelFormat::R8, 4, 4, {nullptr, nullptr}, {4, 0}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The bridge is shared by all cases, so errors left from the one before would spoil the
        // count of exactly one.
        bridge.errors.clear();
        const std::vector<uint8_t> file =
            c.jpeg ? JpegEncoder::Encode(c.image) : PngEncoder::Encode(c.image);
        EXPECT_TRUE(file.empty());
        EXPECT_EQ(bridge.errors.size(), 1u);
    }
}

}  // namespace
}  // namespace orrin::platform
