#pragma once

#include <string>
#include <string_view>

#include "platform/scene/Component.h"

namespace orrin::platform {

// A text element of the interface or of the 3D overlay: what it shows.
class Text : public Component {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string_view value) { text_.assign(value); }
    // Takes the string's buffer: long texts (the on-screen log) are built once, not copied.
    void SetText(std::string&& value) { text_ = std::move(value); }

private:
    std::string text_;
};

}  // namespace orrin::platform
