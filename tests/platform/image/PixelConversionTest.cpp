/*
 * Checks ConvertToRgb24 and RotateRgb24 pixel by pixel against simple reference formulas written
 * out here. Conversion is first tied to the BT.601 formula and to known bytes, then mirrored
 * output is compared with the plain output of the same image. Rotation is compared with a computed
 * offset for each pixel and then undone by the inverse turn. The refusal tests use the engine
 * fixture, whose bridge collects error messages, and expect one message and an untouched output
 * for each bad call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/image/PixelConversion.h"
#include "support/EngineFixture.h"

namespace orrin::platform {
namespace {

// --- helpers ---------------------------------------------------------------------------------

// A fixed pseudo-random byte sequence, so every run sees the same pictures.
std::vector<uint8_t> Noise(std::size_t count, uint32_t seed) {
    std::vector<uint8_t> bytes(count);
    for (uint8_t& byte : bytes) {
        // Unsigned arithmetic wraps at 32 bits, which the sequence relies on. The top byte is used
        // because the low bits of such a generator repeat after short periods.
        seed = seed * 1664525u + 1013904223u;
        byte = static_cast<uint8_t>(seed >> 24);
    }
    return bytes;
}

// The BT.601 limited-range formula camera YUV follows, clamped to bytes.
std::array<int, 3> Bt601ToRgb(int y, int u, int v) {
    // For Y 81, U 90, V 240 the luma term is 1.164 * 65 = 75.66. Red is 75.66 + 1.596 * 112 =
    // 254.4, green comes to -0.5 and blue to -1.0, so the result is (254, 0, 0).
    const double luma = 1.164 * (y - 16);
    const auto clamp = [](double value) {
        // Clamping before rounding keeps the result within 0 to 255, so it can be compared with a
        // byte.
        return static_cast<int>(std::lround(std::clamp(value, 0.0, 255.0)));
    };
    return {clamp(luma + 1.596 * (v - 128)), clamp(luma - 0.813 * (v - 128) - 0.391 * (u - 128)),
            clamp(luma + 2.018 * (u - 128))};
}

// An image and the planes it views, kept together so the view stays valid.
struct TestImage {
    PixelFormat format;
    int width;
    int height;
    std::vector<uint8_t> luma;    // or the only plane
    std::vector<uint8_t> chroma;  // NV formats only
    int lumaStride;
    int chromaStride;

    // The view only borrows the vectors' storage, so it must not be used once they are resized or
    // destroyed. With an empty chroma vector the second plane is null.
    ImageView view() const {
        ImageView image;
        image.format = format;
        image.width = width;
        image.height = height;
        image.planes = {luma.data(), chroma.empty() ? nullptr : chroma.data()};
        image.strides = {lumaStride, chromaStride};
        return image;
    }
};

// Planes sized exactly stride * rows, so a read past them shows under the sanitizers.
TestImage MakeImage(PixelFormat format, int width, int height, int padding, uint32_t seed) {
    TestImage image{format, width, height, {}, {}, width * BytesPerPixel(format) + padding, 0};
    image.luma = Noise(static_cast<std::size_t>(image.lumaStride) * height, seed);
    if (HasChromaPlane(format)) {
        // Width and height are halved rounding up, since an odd last column or row still needs a
        // chroma pair. A 5x3 image with padding 2 gets 2 * 3 + 2 = 8 bytes a row and 2 rows, 16
        // bytes in all.
        image.chromaStride = 2 * ((width + 1) / 2) + padding;
        image.chroma =
            Noise(static_cast<std::size_t>(image.chromaStride) * ((height + 1) / 2), seed + 1);
    }
    return image;
}

// Pixel (x, y) of a packed RGB24 buffer.
std::array<uint8_t, 3> PixelAt(const std::vector<uint8_t>& rgb, int width, int x, int y) {
    // Rows are taken as packed, width * 3 bytes each, which is what the conversion writes whatever
    // the stride of its source.
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
    return {rgb[at], rgb[at + 1], rgb[at + 2]};
}

// --- YUV --------------------------------------------------------------------------------------

// A 4x4 NV21 picture made of four 2x2 blocks, each one constant Y, U and V.
TEST(PixelConversionTest, Nv21BlocksGiveBt601ColoursInRgbOrder) {
    struct Block {
        int y, u, v;
    };
    // The order is top left, top right, bottom left, bottom right, because both loops below index
    // the table by row * 2 + column.
    const std::array<Block, 4> blocks = {{{81, 90, 240},      // red
                                          {145, 54, 34},      // green
                                          {41, 240, 110},     // blue
                                          {128, 128, 128}}};  // gray
    // Padding on both planes checks that the strides, not the widths, step the rows.
    for (const int padding : {0, 3}) {
        // Names the padding in a failure message, as both rounds run the same assertions.
        SCOPED_TRACE("padding " + std::to_string(padding));
        TestImage image = MakeImage(PixelFormat::NV21, 4, 4, padding, 1);
        for (int by = 0; by < 2; ++by) {
            for (int bx = 0; bx < 2; ++bx) {
                const Block& block = blocks[static_cast<std::size_t>(by * 2 + bx)];
                for (int y = 2 * by; y < 2 * by + 2; ++y) {
                    for (int x = 2 * bx; x < 2 * bx + 2; ++x) {
                        image.luma[static_cast<std::size_t>(y * image.lumaStride + x)] =
                            static_cast<uint8_t>(block.y);
                    }
                }
                // NV21 chroma: V first, then U, one pair per 2x2 block.
                const std::size_t pair = static_cast<std::size_t>(by * image.chromaStride + 2 * bx);
                // With padding 3 a chroma row is 7 bytes, so the bottom right block has its V at 7
                // + 2 = 9 and its U at 10.
                image.chroma[pair] = static_cast<uint8_t>(block.v);
                image.chroma[pair + 1] = static_cast<uint8_t>(block.u);
            }
        }

        std::vector<uint8_t> rgb;
        ASSERT_TRUE(ConvertToRgb24(image.view(), MirrorMode::None, rgb));
        // The size is asserted before any pixel is read, since PixelAt does not check its index.
        // The padding must not appear in the output, so 48 bytes are expected in both rounds.
        ASSERT_EQ(rgb.size(), 4u * 4u * 3u);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                // Integer division finds the block again: pixel (3, 1) gives (1 / 2) * 2 + 3 / 2 =
                // 1, the green one.
                const Block& block = blocks[static_cast<std::size_t>((y / 2) * 2 + x / 2)];
                const auto expected = Bt601ToRgb(block.y, block.u, block.v);
                const auto actual = PixelAt(rgb, 4, x, y);
                for (int c = 0; c < 3; ++c) {
                    // The tolerance of 2 leaves room for a conversion that rounds differently from
                    // the floating-point formula, while swapped red and blue would be off by far
                    // more.
                    EXPECT_NEAR(actual[static_cast<std::size_t>(c)],
                                expected[static_cast<std::size_t>(c)], 2)
                        << "pixel (" << x << ", " << y << ") channel " << c;
                }
            }
        }
    }
}

// NV12 and NV21 differ only in the order of U and V within a pair. Once the pairs are swapped both
// views describe the same picture, so the outputs must agree exactly, with no tolerance.
TEST(PixelConversionTest, Nv12WithSwappedChromaIsTheSamePicture) {
    for (const auto& [width, height] : {std::pair{4, 4}, std::pair{5, 3}, std::pair{37, 19}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const TestImage nv21 = MakeImage(PixelFormat::NV21, width, height, 1, 7);
        // The copy owns its own planes, so swapping its chroma leaves the NV21 image as it was.
        TestImage nv12 = nv21;
        nv12.format = PixelFormat::NV12;
        for (int row = 0; row < (height + 1) / 2; ++row) {
            uint8_t* pairs = nv12.chroma.data() + static_cast<std::size_t>(row) * nv12.chromaStride;
            // Only real pairs are swapped and the padding byte is left alone: width 5 has 3 pairs,
            // 6 of the 7 bytes in a row.
            for (int pair = 0; pair < (width + 1) / 2; ++pair) {
                std::swap(pairs[2 * pair], pairs[2 * pair + 1]);
            }
        }
        std::vector<uint8_t> fromNv21;
        std::vector<uint8_t> fromNv12;
        ASSERT_TRUE(ConvertToRgb24(nv21.view(), MirrorMode::None, fromNv21));
        ASSERT_TRUE(ConvertToRgb24(nv12.view(), MirrorMode::None, fromNv12));
        EXPECT_EQ(fromNv21, fromNv12);
    }
}

TEST(PixelConversionTest, FourByteAndThreeBytePixelsKeepTheirByteOrder) {
    // The fourth byte of each pixel, 40 and 80, must be dropped and the other three kept in order.
    const std::vector<uint8_t> rgba = {10, 20, 30, 40, 50, 60, 70, 80};
    const ImageView four{PixelFormat::RGBA32, 2, 1, {rgba.data(), nullptr}, {8, 0}};
    std::vector<uint8_t> out;
    ASSERT_TRUE(ConvertToRgb24(four, MirrorMode::None, out));
    EXPECT_EQ(out, (std::vector<uint8_t>{10, 20, 30, 50, 60, 70}));

    // Each row has 6 bytes of pixels and a stride of 7. The 99s are padding, so one of them in the
    // output would mean that the stride was ignored.
    const std::vector<uint8_t> rgb = {1, 2, 3, 4, 5, 6, 99, 7, 8, 9, 10, 11, 12, 99};
    const ImageView three{PixelFormat::RGB24, 2, 2, {rgb.data(), nullptr}, {7, 0}};
    // The output still holds the 6 bytes of the first conversion, so this also shows that it is
    // resized and replaced, not appended to.
    ASSERT_TRUE(ConvertToRgb24(three, MirrorMode::None, out));
    EXPECT_EQ(out, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

// --- mirrors ------------------------------------------------------------------------------------

struct MirrorCase {
    PixelFormat format;
    int width;
    int height;
};

class MirrorTest : public ::testing::TestWithParam<MirrorCase> {};

// Odd sizes give the YUV formats a half chroma pair on the right and a half chroma row at the
// bottom; 40 rows run more than one strip of the mirrored conversion.
INSTANTIATE_TEST_SUITE_P(
    FormatsAndSizes, MirrorTest,
    ::testing::Values(MirrorCase{PixelFormat::NV21, 5, 3}, MirrorCase{PixelFormat::NV21, 37, 19},
                      MirrorCase{PixelFormat::NV12, 37, 40}, MirrorCase{PixelFormat::RGBA32, 5, 3},
                      MirrorCase{PixelFormat::RGBA32, 37, 40}, MirrorCase{PixelFormat::RGB24, 5, 3},
                      MirrorCase{PixelFormat::RGB24, 37, 19}, MirrorCase{PixelFormat::NV21, 1, 1}));

// The plain conversion is the reference here, so this test says nothing about colours; those are
// checked above. Mirroring along X moves column x to width - 1 - x, for example 1 to 3 when the
// width is 5, and mirroring along Y does the same with rows.
TEST_P(MirrorTest, MirrorsReverseColumnsOrRowsOfThePlainConversion) {
    const MirrorCase& c = GetParam();
    // The padding matters for mirrors: one that counted back from the end of the stride instead of
    // the end of the row would pick up padding bytes.
    const TestImage image = MakeImage(c.format, c.width, c.height, 2, 99);
    std::vector<uint8_t> plain;
    std::vector<uint8_t> mirrorX;
    std::vector<uint8_t> mirrorY;
    ASSERT_TRUE(ConvertToRgb24(image.view(), MirrorMode::None, plain));
    ASSERT_TRUE(ConvertToRgb24(image.view(), MirrorMode::MirrorX, mirrorX));
    ASSERT_TRUE(ConvertToRgb24(image.view(), MirrorMode::MirrorY, mirrorY));
    // Equal sizes are required first, because the loops below index all three buffers with the
    // same bounds.
    ASSERT_EQ(mirrorX.size(), plain.size());
    ASSERT_EQ(mirrorY.size(), plain.size());
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            const auto original = PixelAt(plain, c.width, x, y);
            ASSERT_EQ(PixelAt(mirrorX, c.width, c.width - 1 - x, y), original)
                << "MirrorX at (" << x << ", " << y << ")";
            ASSERT_EQ(PixelAt(mirrorY, c.width, x, c.height - 1 - y), original)
                << "MirrorY at (" << x << ", " << y << ")";
        }
    }
}

// --- refusals ---------------------------------------------------------------------------------

class PixelConversionRefusalTest : public testing::EngineFixture {};

TEST_F(PixelConversionRefusalTest, BadViewsAreRefusedWithoutWriting) {
    // The first half serves as the luma or only plane, the second half as chroma. The views need
    // not fit in it, since a refusal has to come before any pixel is read: with a stride of -8 the
    // second row would start before the buffer.
    const std::vector<uint8_t> plane(256, 7);
    const auto view = [&](PixelFormat format, int width, int height, int stride0, int stride1,
                          bool chroma = true) {
        return ImageView{format,
                         width,
                         height,
                         {plane.data(), chroma ? plane.data() + 128 : nullptr},
                         {stride0, stride1}};
    };
    struct Case {
        const char* what;
        ImageView image;
    };
    // The short strides miss by little. A 4-wide luma row needs 4 bytes and gets 3, a 5-wide NV12
    // row needs 2 * 3 = 6 chroma bytes and gets 5, and 4 RGBA pixels need 16 bytes and get 12.
    const Case cases[] = {
        {"depth is not a colour format", view(PixelFormat::R16, 4, 4, 8, 0)},
        {"zero width", view(PixelFormat::RGB24, 0, 4, 12, 0)},
        {"negative height", view(PixelFormat::RGB24, 4, -1, 12, 0)},
        {"too wide", view(PixelFormat::RGB24, kMaxImageDimension + 1, 1, 1 << 20, 0)},
        {"no pixels", ImageView{PixelFormat::RGB24, 4, 4, {nullptr, nullptr}, {12, 0}}},
        {"no chroma plane", view(PixelFormat::NV21, 4, 4, 4, 4, false)},
        {"luma stride short of a row", view(PixelFormat::NV21, 4, 4, 3, 4)},
        {"odd width needs three chroma pairs", view(PixelFormat::NV12, 5, 3, 5, 5)},
        {"negative stride", view(PixelFormat::RGBA32, 2, 2, -8, 0)},
        {"RGBA stride counts four bytes a pixel", view(PixelFormat::RGBA32, 4, 2, 12, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The bridge keeps messages from one case to the next, so the list is emptied to let the
        // count below belong to this case alone.
        bridge.errors.clear();
        // Five bytes of 42 fit none of the images, so both a resize and a write would show in the
        // comparison.
        std::vector<uint8_t> out(5, 42);
        EXPECT_FALSE(ConvertToRgb24(c.image, MirrorMode::MirrorX, out));
        EXPECT_EQ(out, std::vector<uint8_t>(5, 42));
        EXPECT_EQ(bridge.errors.size(), 1u);
    }
}

// Source and output are the same vector here. Writing would change pixels that are still to be
// read, and a resize could free the storage the view points to. The vector already has the 48
// bytes needed, so the overlap alone must cause the refusal.
TEST_F(PixelConversionRefusalTest, AnOutputThatHoldsTheSourceIsRefused) {
    std::vector<uint8_t> buffer(4 * 4 * 3, 5);
    const ImageView inside{PixelFormat::RGB24, 4, 4, {buffer.data(), nullptr}, {12, 0}};
    EXPECT_FALSE(ConvertToRgb24(inside, MirrorMode::None, buffer));
    EXPECT_EQ(buffer, std::vector<uint8_t>(4 * 4 * 3, 5));
    EXPECT_EQ(bridge.errors.size(), 1u);
}

// --- rotation ---------------------------------------------------------------------------------

// Where source pixel (x, y) of a W x H image lands, straight from the definitions.
std::size_t RotatedOffset(RotationMode mode, int width, int height, int x, int y) {
    // After a quarter turn the image is height pixels wide, so the destination row is multiplied
    // by height. In a 3x2 image turned clockwise, (0, 1) lands at 0 * 2 + (2 - 1 - 1) = 0, the
    // first pixel, and (0, 0) lands at pixel 1, byte 3.
    switch (mode) {
        case RotationMode::Clockwise90:
            return (static_cast<std::size_t>(x) * height + (height - 1 - y)) * 3;
        case RotationMode::CounterClockwise90:
            return (static_cast<std::size_t>(width - 1 - x) * height + y) * 3;
        case RotationMode::Rotate180:
            return (static_cast<std::size_t>(height - 1 - y) * width + (width - 1 - x)) * 3;
    }
    // Reached only by a mode that has no case above.
    return 0;
}

TEST(RotateRgb24Test, AClockwiseTurnPutsTheLeftEdgeOnTop) {
    // A B C      D A
    // D E F  ->  E B
    //            F C
    const std::vector<uint8_t> source = {'A', 'A', 'A', 'B', 'B', 'B', 'C', 'C', 'C',
                                         'D', 'D', 'D', 'E', 'E', 'E', 'F', 'F', 'F'};
    std::vector<uint8_t> turned(source.size());
    // The width and height passed are those of the source; the result is 2 wide and 3 tall.
    ASSERT_TRUE(RotateRgb24(source, 3, 2, turned, RotationMode::Clockwise90));
    // All three bytes of a pixel hold its letter, so every third byte is enough to read the
    // picture. Two letters make a row: DA, EB, FC.
    const std::string firstBytes = {static_cast<char>(turned[0]),  static_cast<char>(turned[3]),
                                    static_cast<char>(turned[6]),  static_cast<char>(turned[9]),
                                    static_cast<char>(turned[12]), static_cast<char>(turned[15])};
    EXPECT_EQ(firstBytes, "DAEBFC");
    ASSERT_TRUE(RotateRgb24(source, 3, 2, turned, RotationMode::CounterClockwise90));
    // Turned the other way the right edge comes out on top, so the rows are CF, BE, AD.
    const std::string ccw = {static_cast<char>(turned[0]),  static_cast<char>(turned[3]),
                             static_cast<char>(turned[6]),  static_cast<char>(turned[9]),
                             static_cast<char>(turned[12]), static_cast<char>(turned[15])};
    EXPECT_EQ(ccw, "CFBEAD");
}

class RotationSizeTest : public ::testing::TestWithParam<std::pair<int, int>> {};

// Sizes with and without partial blocks (4 columns by 8 rows) at the right and bottom, sizes made
// of whole blocks, whose last block must not read past the buffer, and one large enough for
// several tiles each way.
INSTANTIATE_TEST_SUITE_P(Sizes, RotationSizeTest,
                         ::testing::Values(std::pair{1, 1}, std::pair{5, 3}, std::pair{3, 5},
                                           std::pair{1, 7}, std::pair{7, 1}, std::pair{4, 8},
                                           std::pair{8, 16}, std::pair{12, 4}, std::pair{8, 12},
                                           std::pair{37, 19}, std::pair{64, 33},
                                           std::pair{1283, 1031}));

// Two independent checks: each pixel is looked up where RotatedOffset puts it, and the inverse
// turn must give back the source, which needs no formula.
TEST_P(RotationSizeTest, EveryPixelLandsWhereTheTurnSaysAndInverseTurnsRestore) {
    const auto [width, height] = GetParam();
    const std::size_t bytes = static_cast<std::size_t>(width) * height * 3;
    const std::vector<uint8_t> source = Noise(bytes, static_cast<uint32_t>(width * 31 + height));
    for (const RotationMode mode :
         {RotationMode::Clockwise90, RotationMode::CounterClockwise90, RotationMode::Rotate180}) {
        // The trace shows the mode as its number, which tells the three rounds apart.
        SCOPED_TRACE(static_cast<int>(mode));
        std::vector<uint8_t> turned(bytes);
        ASSERT_TRUE(RotateRgb24(source, width, height, turned, mode));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const std::size_t from = (static_cast<std::size_t>(y) * width + x) * 3;
                const std::size_t to = RotatedOffset(mode, width, height, x, y);
                // An assertion is used so that the first wrong pixel ends the test; the largest
                // size has over 1.3 million pixels that could each report a failure.
                ASSERT_TRUE(std::equal(source.begin() + static_cast<std::ptrdiff_t>(from),
                                       source.begin() + static_cast<std::ptrdiff_t>(from + 3),
                                       turned.begin() + static_cast<std::ptrdiff_t>(to)))
                    << "pixel (" << x << ", " << y << ")";
            }
        }
        // A quarter turn swaps the sides, so a 5x3 source has become 3x5 and the turn back must be
        // given height as its width. A half turn keeps the sides and is its own inverse.
        const bool quarter = mode != RotationMode::Rotate180;
        const RotationMode back =
            mode == RotationMode::Clockwise90
                ? RotationMode::CounterClockwise90
                : (mode == RotationMode::CounterClockwise90 ? RotationMode::Clockwise90
                                                            : RotationMode::Rotate180);
        std::vector<uint8_t> restored(bytes);
        ASSERT_TRUE(RotateRgb24(turned, quarter ? height : width, quarter ? width : height,
                                restored, back));
        EXPECT_EQ(restored, source);
    }
}

class RotationRefusalTest : public testing::EngineFixture {};

TEST_F(RotationRefusalTest, MismatchedBuffersAreRefusedWithoutWriting) {
    // 36 bytes, exactly what a 4x3 RGB24 image needs, so 35 bytes on either side is one too few.
    std::vector<uint8_t> source(4 * 3 * 3, 1);
    struct Case {
        const char* what;
        std::span<const uint8_t> source;
        int width;
        int height;
        std::size_t destinationBytes;
    };
    const Case cases[] = {
        {"source one byte short", std::span(source).first(source.size() - 1), 4, 3, 36},
        {"source one byte long", source, 4, 2, 36},
        {"destination one byte short", source, 4, 3, 35},
        {"zero width", source, 0, 3, 36},
        {"negative height", source, 4, -3, 36},
        {"too tall", source, 1, kMaxImageDimension + 1, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bridge.errors.clear();
        // The buffer has the size the case asks for and is filled with 9, which the source of 1s
        // does not contain, so any copied pixel would show.
        std::vector<uint8_t> destination(c.destinationBytes, 9);
        EXPECT_FALSE(
            RotateRgb24(c.source, c.width, c.height, destination, RotationMode::Clockwise90));
        EXPECT_EQ(destination, std::vector<uint8_t>(c.destinationBytes, 9));
        EXPECT_EQ(bridge.errors.size(), 1u);
    }

    // Last, a turn in place. The sizes agree, so the refusal must come from source and destination
    // sharing memory, where writing would overwrite pixels not yet moved.
    bridge.errors.clear();
    const std::vector<uint8_t> before = source;
    EXPECT_FALSE(RotateRgb24(source, 4, 3, source, RotationMode::CounterClockwise90));
    EXPECT_EQ(source, before);
    EXPECT_EQ(bridge.errors.size(), 1u);
}

}  // namespace
}  // namespace orrin::platform
