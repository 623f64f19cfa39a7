/*
 * Answers questions about a snapshot by element name, with one linear search behind all the
 * look-ups. An absent name gives an empty optional, false or an empty string, so a test can query
 * it without checking first.
 */
#include "support/UiView.h"

namespace orrin::testing {

const UiElement* UiView::Lookup(std::string_view name) const {
    for (const UiElement& element : elements) {
        if (element.name == name) {
            // Points into elements, so it holds only until that vector changes; the public
            // look-ups return copies or plain values instead.
            return &element;
        }
    }
    return nullptr;
}

std::optional<UiElement> UiView::Find(std::string_view name) const {
    const UiElement* element = Lookup(name);
    return element != nullptr ? std::optional(*element) : std::nullopt;
}

bool UiView::Has(std::string_view name) const {
    return Lookup(name) != nullptr;
}

bool UiView::IsShown(std::string_view name) const {
    const UiElement* element = Lookup(name);
    // An element with alpha 0 passes Has but fails here.
    return element != nullptr && element->alpha > 0.0;
}

std::optional<double> UiView::AlphaOf(std::string_view name) const {
    const UiElement* element = Lookup(name);
    return element != nullptr ? std::optional(element->alpha) : std::nullopt;
}

std::string UiView::TextOf(std::string_view name) const {
    const UiElement* element = Lookup(name);
    return element != nullptr ? element->text.value_or("") : std::string();
}

std::string UiView::SpriteOf(std::string_view name) const {
    const UiElement* element = Lookup(name);
    return element != nullptr ? element->sprite.value_or("") : std::string();
}

}  // namespace orrin::testing
