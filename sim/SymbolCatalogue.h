#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sim/Room.h"

namespace orrin::sim {

// The symbols the module's catalogue offers a metric user, per opening kind, read from the
// catalogues the module ships: what the simulated user may choose and the recogniser may name.
// A double door is in the door category.
class SymbolCatalogue {
public:
    // The shipped catalogues, read once.
    static const SymbolCatalogue& Shipped();

    // The category's control suffix: "Door", "Window", "Outlet" or "Heater".
    static std::string_view Category(OpeningKind kind);
    // The "ObjectType" text a recogniser answers with.
    static std::string_view ObjectType(OpeningKind kind);

    // The symbol keys offered, in the catalogue's order (empty when none is).
    const std::vector<std::string>& Symbols(OpeningKind kind) const;
    bool Offers(OpeningKind kind, std::string_view symbol) const;
    // The opening's own symbol when it names one, else the category's first ("" when none).
    std::string SymbolOf(const Opening& opening) const;

private:
    SymbolCatalogue();
    static int CategoryIndex(OpeningKind kind);

    std::vector<std::string> symbols_[4];
};

}  // namespace orrin::sim
