#pragma once

#include <string_view>

namespace orrin::platform {
class Player;
class Scene;
class SceneObject;
class Transform;
}  // namespace orrin::platform

namespace orrin {

class SymbolsCatalog;

// The AR capture's symbol catalogue: the bottom sheet with its category page and symbol page,
// and the template of one symbol cell.
class SymbolsCatalogLayout {
public:
    static constexpr std::string_view kSymbolCellTemplate = "SymbolCell";

    static void RegisterTemplates(platform::Player& player);
    // Builds the sheet under `canvas`, closed, with the four shipped catalogues.
    static SymbolsCatalog& Build(platform::Scene& scene, platform::SceneObject& canvas);

private:
    static platform::SceneObject& BuildSymbolCell(platform::Scene& scene,
                                                  platform::Transform* parent);
    static void BuildCategoriesPage(platform::Scene& scene, SymbolsCatalog& catalog,
                                    platform::SceneObject& sheet);
    static void BuildSymbolsPage(platform::Scene& scene, SymbolsCatalog& catalog,
                                 platform::SceneObject& sheet);
    static void LoadCatalogues(platform::Player& player, SymbolsCatalog& catalog);
};

}  // namespace orrin
