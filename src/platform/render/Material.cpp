/*
 * Stores a material's named values in one table per type and answers reads with a fallback when a
 * name was never set. "_Color" and "_MainTex" bypass the tables and go to the public members, so
 * both ways of reaching them agree. For floats, the fallback first asks which program Graphics has
 * registered for the shader name, so the same material can read differently after its shader
 * string changes or is registered.
 */
#include "platform/render/Material.h"

#include <optional>

#include "platform/render/Graphics.h"

namespace orrin::platform {
namespace {

// Looks up by string_view without building a std::string, which the tables' std::less<> ordering
// permits. The result is a copy, so it stays valid when the table changes later.
template <class Table, class Value = typename Table::mapped_type>
std::optional<Value> Find(const Table& table, std::string_view name) {
    const auto found = table.find(name);
    if (found == table.end()) {
        return std::nullopt;
    }
    return found->second;
}

// The properties our own programs declare, with their defaults.
bool IsDepthShader(const std::string& shader) {
    // An unregistered name yields an empty optional, which compares unequal to the program, so
    // such a shader declares nothing.
    return Graphics::FindShader(shader) == Graphics::ShaderProgram::DepthToGray;
}

std::optional<float> DeclaredFloat(const std::string& shader, std::string_view name) {
    if (IsDepthShader(shader)) {
        if (name == Graphics::kMinDistanceProperty) {
            return Graphics::kDefaultMinDistance;
        }
        if (name == Graphics::kMaxDistanceProperty) {
            return Graphics::kDefaultMaxDistance;
        }
    }
    return std::nullopt;
}

bool DeclaresMatrix(const std::string& shader, std::string_view name) {
    return IsDepthShader(shader) && name == Graphics::kDisplayRotationProperty;
}

}  // namespace

void Material::SetFloat(std::string_view name, float value) {
    floats_.insert_or_assign(std::string(name), value);
}

// A stored value wins, even a stored 0. With "_MaxDistance" unset, a shader registered for
// DepthToGray reads 16 and one that is not reads 0.
float Material::GetFloat(std::string_view name) const {
    if (const auto value = Find(floats_, name)) {
        return *value;
    }
    return DeclaredFloat(shader, name).value_or(0.0f);
}

void Material::SetColor(std::string_view name, const Color& value) {
    if (name == kColorProperty) {
        color = value;
        return;
    }
    colors_.insert_or_assign(std::string(name), value);
}

Color Material::GetColor(std::string_view name) const {
    if (name == kColorProperty) {
        return color;
    }
    return Find(colors_, name).value_or(Color::clear());
}

void Material::SetMatrix(std::string_view name, const Matrix4x4& value) {
    matrices_.insert_or_assign(std::string(name), value);
}

Matrix4x4 Material::GetMatrix(std::string_view name) const {
    // Identity is also the default of the depth program's rotation matrix, so the shader need not
    // be consulted here.
    return Find(matrices_, name).value_or(Matrix4x4::identity());
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> value) {
    if (name == kMainTextureProperty) {
        mainTexture = std::move(value);
        return;
    }
    // A null texture is stored as an entry too: GetTexture still gives null, but HasProperty then
    // reports the name as present.
    textures_.insert_or_assign(std::string(name), std::move(value));
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    if (name == kMainTextureProperty) {
        return mainTexture;
    }
    return Find(textures_, name).value_or(nullptr);
}

void Material::SetTextureScale(std::string_view name, Vec2 value) {
    if (name == kMainTextureProperty) {
        mainTextureScale = value;
        return;
    }
    textureScales_.insert_or_assign(std::string(name), value);
}

Vec2 Material::GetTextureScale(std::string_view name) const {
    if (name == kMainTextureProperty) {
        return mainTextureScale;
    }
    return Find(textureScales_, name).value_or(Vec2::one());
}

bool Material::HasProperty(std::string_view name) const {
    if (name == kColorProperty || name == kMainTextureProperty) {
        return true;
    }
    // The optional is tested for presence, not for its value, so "_MinDistance" counts as declared
    // although its default is 0.
    if (DeclaredFloat(shader, name) || DeclaresMatrix(shader, name)) {
        return true;
    }
    return floats_.contains(name) || colors_.contains(name) || matrices_.contains(name) ||
           textures_.contains(name) || textureScales_.contains(name);
}

}  // namespace orrin::platform
