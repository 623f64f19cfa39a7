// The quarter turns of pictures, pixel by pixel: every source pixel lands where its formula
// says, both ways, and the two turns undo each other.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "imaging/TextureUtils.h"
#include "platform/render/Texture2D.h"

namespace orrin {
namespace {

using platform::PixelFormat;
using platform::Texture2D;

// A W x H RGB24 texture whose pixel (x, y) holds (x, y, 7): each pixel says where it came from.
Texture2D RotationSource(int width, int height) {
    Texture2D texture(width, height, PixelFormat::RGB24);
    auto bytes = texture.GetRawTextureData();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* pixel = &bytes[static_cast<size_t>((y * width + x) * 3)];
            pixel[0] = static_cast<uint8_t>(x);
            pixel[1] = static_cast<uint8_t>(y);
            pixel[2] = 7;
        }
    }
    return texture;
}

const uint8_t* RotatedPixel(const Texture2D& texture, int x, int y) {
    return &texture.GetRawTextureData()[static_cast<size_t>((y * texture.width() + x) * 3)];
}

TEST(TextureUtilsTest, EachSourcePixelGoesWhereTheTurnSays) {
    constexpr int kW = 5;
    constexpr int kH = 3;
    const Texture2D source = RotationSource(kW, kH);
    for (const bool clockwise : {false, true}) {
        SCOPED_TRACE(clockwise ? "clockwise" : "counter-clockwise");
        const std::optional<Texture2D> rotated = TextureUtils::RotateTexture(source, clockwise);
        ASSERT_TRUE(rotated.has_value());
        EXPECT_EQ(rotated->width(), kH);
        EXPECT_EQ(rotated->height(), kW);
        EXPECT_EQ(rotated->format(), PixelFormat::RGB24);
        EXPECT_TRUE(rotated->mipChain());
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                const int toX = clockwise ? y : kH - 1 - y;
                const int toY = clockwise ? kW - 1 - x : x;
                const uint8_t* pixel = RotatedPixel(*rotated, toX, toY);
                EXPECT_EQ(pixel[0], x) << x << "," << y;
                EXPECT_EQ(pixel[1], y) << x << "," << y;
                EXPECT_EQ(pixel[2], 7);
            }
        }
        // The other way back gives the source again.
        const std::optional<Texture2D> back = TextureUtils::RotateTexture(*rotated, !clockwise);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->width(), kW);
        EXPECT_EQ(back->height(), kH);
        EXPECT_TRUE(std::equal(back->GetRawTextureData().begin(), back->GetRawTextureData().end(),
                               source.GetRawTextureData().begin()));
    }
}

TEST(TextureUtilsTest, OnlyRgbPicturesAreTurned) {
    const Texture2D rgba(4, 2, PixelFormat::RGBA32);
    EXPECT_FALSE(TextureUtils::RotateTexture(rgba, true).has_value());
    // A destination of the wrong size is refused without writing.
    const Texture2D source = RotationSource(4, 2);
    std::vector<uint8_t> small(4 * 2 * 3 - 1, 0xAB);
    EXPECT_FALSE(TextureUtils::RotateRgb24(source.GetRawTextureData(), 4, 2, small, false));
    EXPECT_EQ(small.front(), 0xAB);
}

}  // namespace
}  // namespace orrin
