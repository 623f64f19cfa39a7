#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <tuple>
#include <vector>

#include "platform/image/ImageDecode.h"
#include "platform/image/PixelConversion.h"
#include "platform/math/MathTestSupport.h"
#include "platform/render/Texture2D.h"
#include "support/EngineFixture.h"

namespace orrin::platform {
namespace {

class TextureTest : public testing::EngineFixture {};

TEST_F(TextureTest, ANewTextureIsZeroedAndAnInvalidOneIsEmpty) {
    // 3 x 2 pixels at 3 bytes each give the 18 bytes expected below: rows carry no padding, and
    // asking for a mip chain adds no further levels to the raw data.
    const Texture2D texture(3, 2, PixelFormat::RGB24, true);
    EXPECT_EQ(texture.width(), 3);
    EXPECT_EQ(texture.height(), 2);
    EXPECT_EQ(texture.format(), PixelFormat::RGB24);
    EXPECT_TRUE(texture.mipChain());
    EXPECT_EQ(texture.GetRawTextureData().size(), 18u);
    EXPECT_EQ(std::count(texture.GetRawTextureData().begin(), texture.GetRawTextureData().end(), 0),
              18);
    EXPECT_TRUE(bridge.errors.empty());

    // Each case breaks one rule alone: a refused format, a negative width, and a height one above
    // kMaxImageDimension. A constructor has no result to return, so the refusal shows as a 0 x 0
    // texture and one reported error.
    for (const auto& [width, height, format] :
         {std::tuple{4, 4, PixelFormat::NV21}, std::tuple{-1, 4, PixelFormat::RGBA32},
          std::tuple{4, kMaxImageDimension + 1, PixelFormat::R8}}) {
        bridge.errors.clear();
        const Texture2D invalid(width, height, format);
        EXPECT_EQ(invalid.width(), 0);
        EXPECT_EQ(invalid.height(), 0);
        EXPECT_TRUE(invalid.GetRawTextureData().empty());
        EXPECT_EQ(bridge.errors.size(), 1u);
    }
}

TEST_F(TextureTest, RawLoadsMustMatchTheTextureExactly) {
    Texture2D texture(4, 2, PixelFormat::R16);  // 16 bytes
    // The marker differs from the zeroes of a new texture and from the 0x11 of the refused loads,
    // so even a partial write would show.
    const std::vector<uint8_t> marker(16, 0xAB);
    ASSERT_TRUE(texture.LoadRawTextureData(marker));

    // The sizes cover no data, one byte either side of 16, and a whole multiple of it: too much
    // data is refused just as too little is.
    for (const std::size_t size :
         {std::size_t{0}, std::size_t{15}, std::size_t{17}, std::size_t{32}}) {
        SCOPED_TRACE(size);
        bridge.errors.clear();
        std::vector<uint8_t> wrong(size, 0x11);
        EXPECT_FALSE(texture.LoadRawTextureData(std::span<const uint8_t>(wrong)));
        EXPECT_FALSE(texture.LoadRawTextureData(std::move(wrong)));
        EXPECT_EQ(wrong.size(), size);  // a refused hand-over leaves the vector with the caller
        EXPECT_EQ(bridge.errors.size(), 2u);
        EXPECT_TRUE(std::equal(marker.begin(), marker.end(), texture.GetRawTextureData().begin(),
                               texture.GetRawTextureData().end()));
    }
}

TEST_F(TextureTest, RawDataIsHandedOverWithoutCopies) {
    Texture2D texture(8, 8, PixelFormat::RGBA32);
    std::vector<uint8_t> converted(8 * 8 * 4, 7);
    // Keeping the address lets the checks below tell a moved buffer from an equal copy, because
    // moving a vector hands over its storage.
    const uint8_t* buffer = converted.data();

    ASSERT_TRUE(texture.LoadRawTextureData(std::move(converted)));
    EXPECT_EQ(texture.GetRawTextureData().data(), buffer);
    texture.GetRawTextureData()[0] = 99;  // writes reach the texture itself
    EXPECT_EQ(texture.GetPixel(0, 0).r, 99.0f / 255.0f);

    // Taking the bytes leaves a 0 x 0 texture. GetPixel then has no edge pixel to clamp to and
    // returns the clear colour.
    const std::vector<uint8_t> taken = texture.TakeRawTextureData();
    EXPECT_EQ(taken.data(), buffer);
    EXPECT_EQ(taken.size(), 256u);
    EXPECT_EQ(texture.width(), 0);
    EXPECT_EQ(texture.height(), 0);
    EXPECT_TRUE(texture.GetRawTextureData().empty());
    EXPECT_EQ(texture.GetPixel(0, 0), Color::clear());
}

TEST_F(TextureTest, SwappedPixelsTradeBuffersAndMayResize) {
    Texture2D texture(2, 2, PixelFormat::RGB24);  // 12 bytes
    const uint8_t* first = texture.GetRawTextureData().data();
    std::vector<uint8_t> next(4 * 3 * 3, 5);  // 4 x 3
    const uint8_t* nextBuffer = next.data();
    const uint32_t version = texture.version();

    ASSERT_TRUE(texture.SwapRawTextureData(4, 3, next));
    EXPECT_EQ(texture.width(), 4);
    EXPECT_EQ(texture.height(), 3);
    EXPECT_EQ(texture.GetRawTextureData().data(), nextBuffer);
    EXPECT_GT(texture.version(), version);
    EXPECT_EQ(next.data(), first) << "the old pixels come back";
    EXPECT_EQ(next.size(), 12u);

    struct Case {
        const char* name;
        int width;
        int height;
        std::size_t bytes;
    };
    const Case refused[] = {
        {"too few bytes for the size", 4, 3, 35},
        {"too many", 2, 2, 13},
        {"a negative size", -2, 2, 12},
        {"beyond the largest texture", 20000, 1, 60000},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        bridge.errors.clear();
        std::vector<uint8_t> wrong(c.bytes, 9);
        const uint8_t* wrongBuffer = wrong.data();
        EXPECT_FALSE(texture.SwapRawTextureData(c.width, c.height, wrong));
        EXPECT_EQ(bridge.errors.size(), 1u);
        EXPECT_EQ(wrong.data(), wrongBuffer);
        EXPECT_EQ(texture.width(), 4);
        EXPECT_EQ(texture.GetRawTextureData().data(), nextBuffer);
    }
}

TEST_F(TextureTest, PixelsAreStoredBottomRowFirstInEachFormat) {
    struct Case {
        PixelFormat format;
        Color written;
        std::vector<uint8_t> bytes;  // what pixel (1, 1) of a 2x2 texture holds
        Color read;
    };
    // 0.5 * 65535 is 32767.5, which is stored rounded up as 32768 (0x8000), so it reads back
    // slightly above 0.5.
    const float half16 = 32768.0f / 65535.0f;
    // In 8 bits 0.5 becomes 127.5 and is stored as 128, and 0.25 becomes 63.75 and is stored as
    // 64. R8 clamps 2.0 to 255, while R32F keeps 3.5. Colour channels a format lacks read back as
    // 0 and a lacking alpha as 1. Wider values are little-endian, so 3.5f (0x40600000) appears as
    // 00 00 60 40.
    const std::vector<Case> cases = {
        {PixelFormat::RGBA32,
         {1.0f, 0.5f, 0.0f, 0.25f},
         {255, 128, 0, 64},
         {1.0f, 128 / 255.0f, 0.0f, 64 / 255.0f}},
        {PixelFormat::RGB24, {0.2f, 0.4f, 0.6f, 0.1f}, {51, 102, 153}, {0.2f, 0.4f, 0.6f, 1.0f}},
        {PixelFormat::R8, {2.0f, 1.0f, 1.0f, 1.0f}, {255}, {1.0f, 0.0f, 0.0f, 1.0f}},
        {PixelFormat::R16, {0.5f, 0.0f, 0.0f, 1.0f}, {0x00, 0x80}, {half16, 0.0f, 0.0f, 1.0f}},
        {PixelFormat::R32F,
         {3.5f, 0.0f, 0.0f, 1.0f},
         {0x00, 0x00, 0x60, 0x40},
         {3.5f, 0.0f, 0.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.format));
        Texture2D texture(2, 2, c.format);
        ASSERT_TRUE(texture.SetPixel(1, 1, c.written));
        const std::span<const uint8_t> raw = texture.GetRawTextureData();
        const std::size_t bpp = static_cast<std::size_t>(BytesPerPixel(c.format));
        // (1, 1) is the last pixel: row 1 (the top row) comes after row 0 (the bottom).
        EXPECT_TRUE(std::equal(c.bytes.begin(), c.bytes.end(), raw.begin() + 3 * bpp));
        // The other three pixels must still be zero, which catches a write that strays outside its
        // own pixel.
        EXPECT_TRUE(
            std::all_of(raw.begin(), raw.begin() + 3 * bpp, [](uint8_t b) { return b == 0; }));
        EXPECT_EQ(texture.GetPixel(1, 1), c.read);
    }
}

TEST_F(TextureTest, ReadsClampToTheEdgeAndWritesOutsideAreRefused) {
    Texture2D texture(2, 2, PixelFormat::RGBA32);
    texture.SetPixel(0, 0, Color::red());
    texture.SetPixel(1, 1, Color::blue());
    // Each coordinate is clamped on its own: (-5, -1) becomes (0, 0) and (9, 2) becomes (1, 1).
    EXPECT_EQ(texture.GetPixel(-5, -1), Color::red());
    EXPECT_EQ(texture.GetPixel(9, 2), Color::blue());

    // GetRawTextureData gives a view of the live bytes, so the comparison needs a real copy taken
    // beforehand.
    const std::vector<uint8_t> before(texture.GetRawTextureData().begin(),
                                      texture.GetRawTextureData().end());
    bridge.errors.clear();
    EXPECT_FALSE(texture.SetPixel(2, 0, Color::green()));
    EXPECT_FALSE(texture.SetPixel(0, -1, Color::green()));
    EXPECT_EQ(bridge.errors.size(), 2u);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), texture.GetRawTextureData().begin()));
}

TEST_F(TextureTest, ReinitializeResizesOrRefusesWithoutChange) {
    Texture2D texture(2, 2, PixelFormat::RGB24);
    texture.SetPixel(0, 0, Color::white());
    // Leaving out the format keeps RGB24, so 3 x 1 pixels take 9 bytes. The white pixel does not
    // survive: a resize starts again from zeroed contents.
    ASSERT_TRUE(texture.Reinitialize(3, 1));
    EXPECT_EQ(texture.format(), PixelFormat::RGB24);
    EXPECT_EQ(texture.GetRawTextureData().size(), 9u);
    EXPECT_EQ(texture.GetPixel(0, 0), Color::black());

    ASSERT_TRUE(texture.Reinitialize(2, 5, PixelFormat::R16, true));
    EXPECT_EQ(texture.GetRawTextureData().size(), 20u);
    EXPECT_TRUE(texture.mipChain());

    bridge.errors.clear();
    // A refusal must come before anything is changed, so the checks below still find the 2 x 5 R16
    // texture of the last successful call.
    EXPECT_FALSE(texture.Reinitialize(4, 4, PixelFormat::NV12));
    EXPECT_FALSE(texture.Reinitialize(-4, 4));
    EXPECT_EQ(bridge.errors.size(), 2u);
    EXPECT_EQ(texture.width(), 2);
    EXPECT_EQ(texture.height(), 5);
    EXPECT_EQ(texture.format(), PixelFormat::R16);
}

// A texture's row 0 is its bottom row, so its files start with its last row and come out upright.
TEST_F(TextureTest, EncodedFilesShowTheTextureUpright) {
    Texture2D texture(4, 2, PixelFormat::RGB24);
    for (int x = 0; x < 4; ++x) {
        texture.SetPixel(x, 0, Color::red());   // bottom
        texture.SetPixel(x, 1, Color::blue());  // top
    }
    const auto png = orrin::testing::DecodePng(texture.EncodeToPNG());
    ASSERT_TRUE(png.has_value());
    EXPECT_EQ(png->Sample(0, 0, 2), 255);  // first file row: blue
    EXPECT_EQ(png->Sample(0, 1, 0), 255);  // last file row: red

    // JPEG is lossy and works in 8 x 8 blocks, so the two halves meet on a block edge and the
    // checks use thresholds instead of exact values.
    Texture2D big(16, 16, PixelFormat::RGB24);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            big.SetPixel(x, y, y >= 8 ? Color::white() : Color::black());
        }
    }
    const std::vector<uint8_t> jpegFile = big.EncodeToJPG();
    ASSERT_FALSE(jpegFile.empty());
    const auto jpeg = orrin::testing::DecodeJpeg(jpegFile);
    ASSERT_TRUE(jpeg.has_value());
    EXPECT_GT(jpeg->Sample(8, 0, 0), 200);
    EXPECT_LT(jpeg->Sample(8, 15, 0), 50);

    bridge.errors.clear();
    EXPECT_TRUE(Texture2D(4, 4, PixelFormat::R32F).EncodeToPNG().empty());
    EXPECT_TRUE(Texture2D(0, 0, PixelFormat::RGB24).EncodeToJPG().empty());
    EXPECT_EQ(bridge.errors.size(), 2u);
}

}  // namespace
}  // namespace orrin::platform
