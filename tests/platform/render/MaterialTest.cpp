/*
 * Checks how a Material stores values by name: unset names read as neutral defaults, set ones read
 * back, and _Color and _MainTex reach the same values as the public colour and texture members.
 * Materials are built directly, without an engine fixture. The depth test registers its shader
 * name before building the material whose declared defaults it reads.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/math/MathTestSupport.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/Texture2D.h"

namespace orrin::platform {
namespace {

TEST(MaterialTest, NamedValuesReadBackAndUnsetOnesAreNeutral) {
    Material material("Custom/Arc");
    EXPECT_FALSE(material.HasProperty("_Arc2"));
    EXPECT_EQ(material.GetFloat("_Arc2"), 0.0f);
    EXPECT_EQ(material.GetColor("_Tint"), Color::clear());
    EXPECT_EQ(material.GetMatrix("_Turn").m, Matrix4x4::identity().m);
    EXPECT_EQ(material.GetTexture("_Detail"), nullptr);
    EXPECT_EQ(material.GetTextureScale("_Detail"), Vec2::one());

    material.SetFloat("_Arc2", 270.0f);
    material.SetColor("_Tint", Color::yellow());
    // One off-diagonal element makes the matrix differ from the identity that an unset name
    // returns.
    Matrix4x4 turn = Matrix4x4::identity();
    turn.at(0, 1) = 1.0f;
    material.SetMatrix("_Turn", turn);
    const auto detail = std::make_shared<Texture2D>(2, 2);
    material.SetTexture("_Detail", detail);
    // The scale is kept under the texture's own name, and its unequal parts would reveal swapped
    // axes.
    material.SetTextureScale("_Detail", {3.0f, 4.0f});

    EXPECT_EQ(material.GetFloat("_Arc2"), 270.0f);
    EXPECT_EQ(material.GetColor("_Tint"), Color::yellow());
    EXPECT_EQ(material.GetMatrix("_Turn").at(0, 1), 1.0f);
    EXPECT_EQ(material.GetTexture("_Detail"), detail);
    EXPECT_EQ(material.GetTextureScale("_Detail"), (Vec2{3.0f, 4.0f}));
    for (const char* name : {"_Arc2", "_Tint", "_Turn", "_Detail"}) {
        EXPECT_TRUE(material.HasProperty(name)) << name;
    }
    // Setting a name again replaces its value.
    material.SetFloat("_Arc2", 90.0f);
    EXPECT_EQ(material.GetFloat("_Arc2"), 90.0f);
}

TEST(MaterialTest, MainColourAndTextureAreAlsoTheirNamedProperties) {
    Material material;
    EXPECT_EQ(material.shader, "Standard");
    EXPECT_TRUE(material.HasProperty("_Color"));
    EXPECT_TRUE(material.HasProperty("_MainTex"));
    EXPECT_EQ(material.GetColor("_Color"), Color::white());

    material.SetColor("_Color", Color::red());
    EXPECT_EQ(material.color, Color::red());
    // Writing through the member after writing by name shows that both reach one value. A copy
    // refreshed just by SetColor would still read red here.
    material.color = Color::green();
    EXPECT_EQ(material.GetColor("_Color"), Color::green());

    const auto texture = std::make_shared<Texture2D>(1, 1);
    material.SetTexture("_MainTex", texture);
    EXPECT_EQ(material.mainTexture, texture);
    material.SetTextureScale("_MainTex", {0.05f, 1.0f});
    EXPECT_EQ(material.mainTextureScale, (Vec2{0.05f, 1.0f}));
    material.mainTextureScale = {2.0f, 2.0f};
    EXPECT_EQ(material.GetTextureScale("_MainTex"), (Vec2{2.0f, 2.0f}));
}

TEST(MaterialTest, TheDepthShaderDeclaresItsRangeAndRotation) {
    // This also succeeds if the name already has this same program, so earlier tests that
    // registered it do no harm.
    ASSERT_TRUE(Graphics::RegisterShader("Test/DepthToGray", Graphics::ShaderProgram::DepthToGray));
    Material depth("Test/DepthToGray");
    EXPECT_TRUE(depth.HasProperty("_MinDistance"));
    EXPECT_TRUE(depth.HasProperty("_MaxDistance"));
    EXPECT_TRUE(depth.HasProperty("_DisplayRotationPerFrame"));
    EXPECT_EQ(depth.GetFloat("_MinDistance"), 0.0f);
    EXPECT_EQ(depth.GetFloat("_MaxDistance"), 16.0f);
    // A value set on the material takes precedence over the default declared by the shader.
    depth.SetFloat("_MaxDistance", 5.0f);
    EXPECT_EQ(depth.GetFloat("_MaxDistance"), 5.0f);
}

TEST(MaterialTest, ACopyIsIndependentButSharesTextures) {
    Material original("Unlit/Texture");
    original.mainTexture = std::make_shared<Texture2D>(1, 1);
    original.SetFloat("_Alpha", 1.0f);

    // Copying duplicates the colour and the named floats, but the texture is held by shared_ptr,
    // so both materials point at one Texture2D.
    Material copy = original;
    copy.color = Color::blue();
    copy.SetFloat("_Alpha", 0.5f);
    EXPECT_EQ(original.color, Color::white());
    EXPECT_EQ(original.GetFloat("_Alpha"), 1.0f);
    EXPECT_EQ(copy.shader, "Unlit/Texture");
    EXPECT_EQ(copy.mainTexture, original.mainTexture);
}

}  // namespace
}  // namespace orrin::platform
