#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vec2.h"
#include "platform/render/Texture.h"

namespace orrin::platform {

// What a renderer draws with: a shader name and the values handed to it. Nothing is drawn, so a
// material is data that module code sets and tests read back — except for the two shaders that
// Graphics::Blit runs on the CPU (see Graphics).
//
// The main colour and texture are also the named properties "_Color" and "_MainTex", as the
// engine's shaders call them: SetColor("_Color", c) and `color = c` are the same thing, and
// GetTextureScale("_MainTex") is mainTextureScale.
class Material {
public:
    static constexpr std::string_view kColorProperty = "_Color";
    static constexpr std::string_view kMainTextureProperty = "_MainTex";
    static constexpr std::string_view kDefaultShader = "Standard";

    Material() : shader(kDefaultShader) {}
    explicit Material(std::string shaderName) : shader(std::move(shaderName)) {}
    // A copy is an independent material with the same shader and values (the textures are
    // shared, as the engine shares them between material instances).
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    std::string shader;
    Color color = Color::white();
    std::shared_ptr<Texture> mainTexture;
    Vec2 mainTextureScale = Vec2::one();
    Vec2 mainTextureOffset = Vec2::zero();

    // The order renderers draw in, lower first. kQueueFromShader takes the shader's own:
    // geometry for opaque colours, transparent for a colour that lets what is behind show.
    static constexpr int kQueueFromShader = -1;
    static constexpr int kGeometryQueue = 2000;
    static constexpr int kTransparentQueue = 3000;
    int renderQueue = kQueueFromShader;
    int effectiveRenderQueue() const {
        if (renderQueue != kQueueFromShader) {
            return renderQueue;
        }
        return color.a < 1.0f ? kTransparentQueue : kGeometryQueue;
    }

    // Named values. Reading a property that was never set gives the shader's declared default
    // when it has one, else a neutral value: 0, a clear colour, the identity matrix, no
    // texture, a scale of (1, 1).
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetColor(std::string_view name, const Color& value);
    Color GetColor(std::string_view name) const;
    void SetMatrix(std::string_view name, const Matrix4x4& value);
    Matrix4x4 GetMatrix(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> value);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    void SetTextureScale(std::string_view name, Vec2 value);
    Vec2 GetTextureScale(std::string_view name) const;

    // True for "_Color" and "_MainTex", for the properties the shader declares, and for any
    // property set on this material.
    bool HasProperty(std::string_view name) const;

private:
    template <class T>
    using Table = std::map<std::string, T, std::less<>>;

    Table<float> floats_;
    Table<Color> colors_;
    Table<Matrix4x4> matrices_;
    Table<std::shared_ptr<Texture>> textures_;
    Table<Vec2> textureScales_;
};

}  // namespace orrin::platform
