#pragma once

#include <string>
#include <string_view>

#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace orrin::platform {

enum class TextAlignment { Left, Center, Right };

// A text element of the interface or of the 3D overlay: what it shows and how.
class Text : public Component {
    ORRIN_COMPONENT_TYPE(Text)

public:
    const std::string& text() const { return text_; }
    void SetText(std::string_view value) { text_.assign(value); }
    // Takes the string's buffer: long texts (the on-screen log) are built once, not copied.
    void SetText(std::string&& value) { text_ = std::move(value); }
    void SetText(const char* value) { text_.assign(value != nullptr ? value : ""); }

    Color color() const { return color_; }
    void SetColor(Color value) { color_ = value; }
    float fontSize() const { return fontSize_; }
    void SetFontSize(float value) { fontSize_ = value; }
    TextAlignment alignment() const { return alignment_; }
    void SetAlignment(TextAlignment value) { alignment_ = value; }
    // Long lines break at the rectangle's width; off, they run on past it.
    bool wraps() const { return wraps_; }
    void SetWraps(bool value) { wraps_ = value; }

private:
    std::string text_;
    Color color_ = Color::black();
    float fontSize_ = 14.0f;
    TextAlignment alignment_ = TextAlignment::Left;
    bool wraps_ = true;
};

}  // namespace orrin::platform
