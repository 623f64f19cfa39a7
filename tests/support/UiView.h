#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orrin::testing {

// One active interface object of the "ui" snapshot.
struct UiElement {
    std::string name;
    std::optional<std::string> text;
    double alpha = 0.0;  // its own times its canvas groups'
    bool interactable = false;
    std::optional<std::string> sprite;
    bool button = false;  // orrin_press reaches it by its name
    bool input = false;   // orrin_set_text reaches it by its name
};

// The "ui" snapshot: every active interface object in scene order. Look-ups take the first
// element of a name; names are unique among pressable objects only.
struct UiView {
    std::vector<UiElement> elements;

    // A copy, so that it outlives a view read for one expression.
    std::optional<UiElement> Find(std::string_view name) const;
    // Active, whatever its alpha.
    bool Has(std::string_view name) const;
    // Active and not faded out entirely.
    bool IsShown(std::string_view name) const;
    std::optional<double> AlphaOf(std::string_view name) const;
    // Its text, or "" when it is not active or has none.
    std::string TextOf(std::string_view name) const;
    // Its picture, or "" when it is not active or shows none.
    std::string SpriteOf(std::string_view name) const;

private:
    const UiElement* Lookup(std::string_view name) const;
};

}  // namespace orrin::testing
