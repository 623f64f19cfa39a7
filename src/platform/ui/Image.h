#pragma once

#include <string>

#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace orrin::platform {

// How a filled image shows a part of its picture.
enum class FillMethod { Horizontal, Vertical, Radial360 };

// A picture of the interface: which sprite it shows (by name), tinted by a colour, and for
// progress rings the part of it that is filled.
class Image : public Component {
    ORRIN_COMPONENT_TYPE(Image)

public:
    Color color() const { return color_; }
    void SetColor(Color value) { color_ = value; }
    // The colour's alpha alone, the other channels kept.
    void SetAlpha(float alpha) { color_.a = alpha; }

    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string name) { sprite_ = std::move(name); }

    float fillAmount() const { return fillAmount_; }
    // 0 empty, 1 full; clamped, and a NaN leaves the amount as it was.
    void SetFillAmount(float value);
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod value) { fillMethod_ = value; }

    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }

private:
    Color color_ = Color::white();
    std::string sprite_;
    float fillAmount_ = 1.0f;
    FillMethod fillMethod_ = FillMethod::Radial360;
    bool raycastTarget_ = true;
};

}  // namespace orrin::platform
