#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <vector>

#include "platform/math/MathTestSupport.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"
#include "support/EngineFixture.h"

namespace orrin::platform {
namespace {

class GraphicsTest : public testing::EngineFixture {
protected:
    // A texture whose pixel (x, y) has red x / 255 and green y / 255.
    static Texture2D Coordinates(int width, int height, PixelFormat format) {
        Texture2D texture(width, height, format);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Whole multiples of 1/255 survive an 8-bit channel exactly, so positions up to
                // 255 read back without loss. The constant blue does not: 0.5 * 255 = 127.5 is
                // stored as 128, which is why expectations use 128 / 255.
                texture.SetPixel(x, y, {x / 255.0f, y / 255.0f, 0.5f, 1.0f});
            }
        }
        return texture;
    }

    static Texture2D Depth(const std::vector<float>& metres, int width) {
        // The height follows from the count, so the count must be a multiple of the width: 7
        // readings at width 7 give one row.
        Texture2D texture(width, static_cast<int>(metres.size()) / width, PixelFormat::R32F);
        std::vector<uint8_t> bytes(metres.size() * sizeof(float));
        // Copying the float bits directly keeps NaN and negative readings exactly as given, with
        // no colour conversion in between.
        std::memcpy(bytes.data(), metres.data(), bytes.size());
        texture.LoadRawTextureData(bytes);
        return texture;
    }

    // Rows are packed without padding, so texel (2, 3) of an 8-wide RGB24 target starts at (3 * 8
    // + 2) * 3 = byte 78. Nothing checks the range: x and y must lie inside the target.
    static Color TargetPixel(const RenderTexture& target, int x, int y) {
        const auto bpp = static_cast<std::size_t>(BytesPerPixel(target.format()));
        return Texture::DecodeTexel(
            target.format(),
            target.pixels().data() + (static_cast<std::size_t>(y) * target.width() + x) * bpp);
    }

    static constexpr std::string_view kDepthShader = "Test/DepthToGray";

    // Runs before each test body. Registering the same name with the same program again succeeds,
    // so the repetition is harmless.
    GraphicsTest() { Graphics::RegisterShader(kDepthShader, Graphics::ShaderProgram::DepthToGray); }

    // Member initialisers run before the constructor body, so this material is built before that
    // body registers its shader name.
    Material depthMaterial{std::string(kDepthShader)};
};

// The first program given to a name wins. Repeating the same pair reports success, while a
// different program, a built-in name or an empty name is refused.
TEST_F(GraphicsTest, ShaderNamesKeepTheirFirstProgram) {
    using Program = Graphics::ShaderProgram;
    struct Case {
        std::string_view name;
        Program program;
        bool registered;
    };
    const Case cases[] = {
        {kDepthShader, Program::DepthToGray, true},  // again, as a scene built twice does
        {kDepthShader, Program::CopyTexture, false},
        {Graphics::kUnlitTextureShader, Program::DepthToGray, false},
        {"", Program::CopyTexture, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Graphics::RegisterShader(c.name, c.program), c.registered);
    }
    // Looked up after the loop, to show that the refused attempts did not replace the program
    // already stored.
    EXPECT_EQ(Graphics::FindShader(kDepthShader), Program::DepthToGray);
    EXPECT_EQ(Graphics::FindShader(Graphics::kUnlitTextureShader), Program::CopyTexture);
    // A name without a program gives nullopt. "Standard" is such a name even though it is the
    // default shader of a material, and a later test relies on that to get a blit refused.
    EXPECT_EQ(Graphics::FindShader("Standard"), std::nullopt);
}

TEST_F(GraphicsTest, UnlitCopiesBytesWhenSizeAndFormatMatch) {
    Texture2D source(3, 2, PixelFormat::R16);
    // Six texels of two bytes each need exactly 12 bytes. All values differ, so a swapped byte or
    // texel would show.
    const std::vector<uint8_t> bytes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    ASSERT_TRUE(source.LoadRawTextureData(bytes));
    const Material unlit{std::string(Graphics::kUnlitTextureShader)};
    // A null material has to act like the unlit one. The cast gives both list entries the same
    // type, which the braced list needs for deduction.
    for (const Material* material : {static_cast<const Material*>(nullptr), &unlit}) {
        RenderTexture target(3, 2, PixelFormat::R16);
        ASSERT_TRUE(Graphics::Blit(source, target, material));
        // With both end iterators passed, a difference in length fails as well as a difference in
        // content.
        EXPECT_TRUE(
            std::equal(bytes.begin(), bytes.end(), target.pixels().begin(), target.pixels().end()));
    }
}

TEST_F(GraphicsTest, UnlitScalesWithNearestSamplingAndConvertsFormats) {
    const Texture2D source = Coordinates(4, 4, PixelFormat::RGB24);

    RenderTexture smaller(2, 2, PixelFormat::RGBA32);
    ASSERT_TRUE(Graphics::Blit(source, smaller));
    // Target texel centres at 0.25 and 0.75 fall on source texels 1 and 3.
    for (const auto& [x, y] :
         {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}}) {
        // The centre of target texel x is (x + 0.5) / 2, and times 4 that is 2x + 1: texel 0 reads
        // source 1, texel 1 reads source 3. RGB24 stores no alpha, so it reads as 1.
        const Color expected{(2 * x + 1) / 255.0f, (2 * y + 1) / 255.0f, 128 / 255.0f, 1.0f};
        EXPECT_EQ(TargetPixel(smaller, x, y), expected) << x << ", " << y;
    }

    // Twice the width repeats each source column: target x = 1 maps to 1.5 / 8 * 4 = 0.75, column
    // 0, and x = 2 maps to 1.25, column 1. The heights match, so rows stay as they are.
    RenderTexture larger(8, 4, PixelFormat::RGB24);
    ASSERT_TRUE(Graphics::Blit(source, larger));
    EXPECT_EQ(TargetPixel(larger, 0, 0), source.GetPixel(0, 0));
    EXPECT_EQ(TargetPixel(larger, 1, 0), source.GetPixel(0, 0));
    EXPECT_EQ(TargetPixel(larger, 2, 3), source.GetPixel(1, 3));
    EXPECT_EQ(TargetPixel(larger, 7, 3), source.GetPixel(3, 3));
}

// Gray is (metres - min) / (max - min), so 3 m gives (3 - 1) / (5 - 1) = 0.5. Alpha tells a
// missing reading, which is fully clear, from a near one, which is opaque black.
TEST_F(GraphicsTest, DepthBecomesGrayBetweenTheConfiguredDistances) {
    depthMaterial.SetFloat("_MinDistance", 1.0f);
    depthMaterial.SetFloat("_MaxDistance", 5.0f);
    struct Case {
        float metres;
        Color expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Case> cases = {
        {3.0f, {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1.0f}},  // half way
        {1.0f, Color::black()},
        {0.5f, Color::black()},  // nearer than the range: held at black
        {9.0f, Color::white()},  // farther: held at white
        {0.0f, Color::clear()},  // no reading
        {-1.0f, Color::clear()},
        {nan, Color::clear()},
    };
    std::vector<float> metres;
    for (const Case& c : cases) {
        metres.push_back(c.metres);
    }
    // All readings share one row, so column i of the target belongs to case i.
    const Texture2D source = Depth(metres, static_cast<int>(metres.size()));
    RenderTexture target(source.width(), 1, PixelFormat::RGBA32);
    ASSERT_TRUE(Graphics::Blit(source, target, &depthMaterial));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(TargetPixel(target, static_cast<int>(i), 0), cases[i].expected)
            << cases[i].metres << " m";
    }
}

TEST_F(GraphicsTest, MillimetreDepthMatchesMetresAndSixteenBitTargetsKeepTheGray) {
    // The default range is 0 to 16 m.
    Texture2D millimetres(2, 1, PixelFormat::R16);
    // R16 depth counts millimetres: 4000 has to give the same gray as 4.0 in the float image.
    const uint16_t values[2] = {4000, 0};
    ASSERT_TRUE(millimetres.LoadRawTextureData(
        std::span(reinterpret_cast<const uint8_t*>(values), sizeof values)));
    const Texture2D metres = Depth({4.0f, 0.0f}, 2);

    RenderTexture fromMillimetres(2, 1, PixelFormat::R16);
    RenderTexture fromMetres(2, 1, PixelFormat::R16);
    ASSERT_TRUE(Graphics::Blit(millimetres, fromMillimetres, &depthMaterial));
    ASSERT_TRUE(Graphics::Blit(metres, fromMetres, &depthMaterial));
    uint16_t written[2] = {};
    std::memcpy(written, fromMillimetres.pixels().data(), sizeof written);
    // Going through 8 bits on the way would show here: 0.25 rounds to 64 / 255, which is 16448 in
    // 16 bits.
    EXPECT_EQ(written[0], 16384);  // a quarter of the range: round(0.25 * 65535)
    EXPECT_EQ(written[1], 0);      // no reading stays zero
    EXPECT_TRUE(std::equal(fromMetres.pixels().begin(), fromMetres.pixels().end(),
                           fromMillimetres.pixels().begin()));
}

TEST_F(GraphicsTest, TheDisplayRotationTurnsTheDepthImage) {
    // 2 x 1 source: near on the left, far on the right.
    const Texture2D source = Depth({1.0f, 15.0f}, 2);
    depthMaterial.SetFloat("_MaxDistance", 16.0f);
    // (u, v) -> (v, u): the target's rows walk the source's columns.
    Matrix4x4 swap = Matrix4x4::identity();
    swap.at(0, 0) = 0.0f;
    swap.at(1, 1) = 0.0f;
    swap.at(0, 1) = 1.0f;
    swap.at(1, 0) = 1.0f;
    depthMaterial.SetMatrix("_DisplayRotationPerFrame", swap);

    RenderTexture turned(1, 2, PixelFormat::R32F);
    ASSERT_TRUE(Graphics::Blit(source, turned, &depthMaterial));
    // Target texel (0, 0) has its centre at (0.5, 0.25). Swapped, that is (0.25, 0.5), the left
    // source column, so 1 m / 16 m. The lower texel at v = 0.75 lands in the right column. The
    // float target keeps the gray unrounded, hence the tight tolerance.
    EXPECT_NEAR(TargetPixel(turned, 0, 0).r, 1.0f / 16.0f, 1e-6f);
    EXPECT_NEAR(TargetPixel(turned, 0, 1).r, 15.0f / 16.0f, 1e-6f);
}

// Every target format holds what the texel encoder writes for the gray of each depth, from
// millimetres and from metres, over ranges that change between draws (a picture drawn with one
// range must not keep the grays of the last).
TEST_F(GraphicsTest, EveryDepthTargetHoldsTheEncodedGrayOfEachDepthForTheCurrentRange) {
    const std::vector<uint16_t> millimetres = {0,    1,    499,  500,   1000,  2047,
                                               4000, 7999, 8000, 12345, 16000, 65535};
    Texture2D fromMillimetres(static_cast<int>(millimetres.size()), 1, PixelFormat::R16);
    ASSERT_TRUE(fromMillimetres.LoadRawTextureData(
        std::span(reinterpret_cast<const uint8_t*>(millimetres.data()), millimetres.size() * 2)));
    std::vector<float> metres;
    for (const uint16_t value : millimetres) {
        metres.push_back(static_cast<float>(value) / 1000.0f);
    }
    metres[1] = std::numeric_limits<float>::quiet_NaN();
    metres[2] = -2.0f;
    const Texture2D fromMetres = Depth(metres, static_cast<int>(metres.size()));
    const Texture2D* const sources[] = {&fromMillimetres, &fromMetres};

    struct Range {
        float nearest;
        float farthest;
    };
    for (const Range range : {Range{0.0f, 16.0f}, Range{0.0f, 8.0f}, Range{0.5f, 4.0f},
                              Range{2.0f, 2.0f}, Range{0.0f, 16.0f}}) {
        depthMaterial.SetFloat("_MinDistance", range.nearest);
        depthMaterial.SetFloat("_MaxDistance", range.farthest);
        for (const Texture2D* source : sources) {
            for (const PixelFormat format :
                 {PixelFormat::RGBA32, PixelFormat::R16, PixelFormat::R32F, PixelFormat::R8,
                  PixelFormat::RGB24}) {
                SCOPED_TRACE(::testing::Message()
                             << range.nearest << " to " << range.farthest << " m, "
                             << (source == &fromMillimetres ? "mm" : "m") << " into format "
                             << static_cast<int>(format));
                RenderTexture target(source->width(), 1, format);
                ASSERT_TRUE(Graphics::Blit(*source, target, &depthMaterial));
                const auto bpp = static_cast<std::size_t>(BytesPerPixel(format));
                for (int x = 0; x < source->width(); ++x) {
                    const float d = source == &fromMillimetres
                                        ? static_cast<float>(millimetres[x]) / 1000.0f
                                        : metres[static_cast<std::size_t>(x)];
                    Color expected = Color::clear();
                    if (d > 0.0f && std::isfinite(d)) {
                        const float span = range.farthest - range.nearest;
                        const float t = span > 0.0f
                                            ? std::clamp((d - range.nearest) / span, 0.0f, 1.0f)
                                            : (d >= range.nearest ? 1.0f : 0.0f);
                        expected = {t, t, t, 1.0f};
                    }
                    uint8_t want[16] = {};
                    Texture::EncodeTexel(format, expected, want);
                    EXPECT_TRUE(std::equal(want, want + bpp, target.pixels().data() + x * bpp))
                        << "depth " << d << " m";
                }
            }
        }
    }
}

TEST_F(GraphicsTest, UnrunnableBlitsLeaveTheTargetAlone) {
    const Texture2D colour = Coordinates(2, 2, PixelFormat::RGBA32);
    const Material lit("Standard");
    struct Case {
        const char* what;
        const Texture2D* source;
        const Material* material;
    };
    // Paired with a null material, so the plain copy is chosen and the missing texels are the sole
    // reason to refuse.
    const Texture2D empty(0, 0, PixelFormat::RGBA32);
    const Case cases[] = {
        {"a shader nobody runs", &colour, &lit},
        {"depth from a colour image", &colour, &depthMaterial},
        {"an empty source", &empty, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Errors accumulate in the bridge, so each case starts from an empty list to count just
        // its own.
        bridge.errors.clear();
        RenderTexture target(2, 2, PixelFormat::RGBA32);
        EXPECT_FALSE(Graphics::Blit(*c.source, target, c.material));
        EXPECT_TRUE(std::all_of(target.pixels().begin(), target.pixels().end(),
                                [](uint8_t b) { return b == 0; }));
        EXPECT_EQ(bridge.errors.size(), 1u);
    }
}

TEST_F(GraphicsTest, ReadPixelsCopiesOrConvertsIntoATextureOfTheSameSize) {
    const Texture2D source = Coordinates(3, 2, PixelFormat::RGBA32);
    RenderTexture target(3, 2, PixelFormat::RGBA32, 16);
    EXPECT_EQ(target.depth(), 16);
    ASSERT_TRUE(Graphics::Blit(source, target));

    Texture2D same(3, 2, PixelFormat::RGBA32);
    ASSERT_TRUE(target.ReadPixels(same));
    EXPECT_TRUE(std::equal(same.GetRawTextureData().begin(), same.GetRawTextureData().end(),
                           source.GetRawTextureData().begin()));

    Texture2D gray(3, 2, PixelFormat::R8);
    ASSERT_TRUE(target.ReadPixels(gray));
    // R8 keeps red alone: the green of 1 / 255 at (2, 1) is dropped, and decoding fills in zero
    // green and blue with full alpha.
    EXPECT_EQ(gray.GetPixel(2, 1), (Color{2 / 255.0f, 0.0f, 0.0f, 1.0f}));

    bridge.errors.clear();
    // 2 x 3 holds as many texels as 3 x 2, so comparing byte counts would let it through. Width
    // and height must match separately.
    Texture2D wrongSize(2, 3, PixelFormat::RGBA32);
    EXPECT_FALSE(target.ReadPixels(wrongSize));
    EXPECT_EQ(wrongSize.GetPixel(0, 0), Color::clear());
    EXPECT_EQ(bridge.errors.size(), 1u);
}

}  // namespace
}  // namespace orrin::platform
