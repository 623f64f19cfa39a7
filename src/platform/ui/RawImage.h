#pragma once

#include <memory>

#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiRect.h"

namespace orrin::platform {

class Texture2D;

// A texture drawn as it is (camera previews, depth images, symbol pictures), through the part
// of it that uvRect selects, tinted by a colour. The texture is shared with whoever made it.
class RawImage : public Component {
    ORRIN_COMPONENT_TYPE(RawImage)

public:
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture2D> value) { texture_ = std::move(value); }

    // In texture coordinates: (0, 0, 1, 1) shows the whole texture.
    UiRect uvRect() const { return uvRect_; }
    void SetUvRect(UiRect value) { uvRect_ = value; }

    Color color() const { return color_; }
    void SetColor(Color value) { color_ = value; }

private:
    std::shared_ptr<Texture2D> texture_;
    UiRect uvRect_ = {0.0f, 0.0f, 1.0f, 1.0f};
    Color color_ = Color::white();
};

}  // namespace orrin::platform
