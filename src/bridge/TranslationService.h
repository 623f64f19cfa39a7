#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/CatalogItems.h"
#include "bridge/TranslationStrings.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace orrin {
class INativeInterface;
}

namespace Veranto::Tools {

// The host's texts for the module's translation keys. Every visible text is a key; a key the
// host has not translated shows as itself.
class TranslationService : public orrin::platform::Component {
public:
    static constexpr std::string_view SYMBOL_TRANSLATION_PREFIX = "SYMBOL_";
    // The event the service raises when a new map has been taken, so labels refresh.
    static constexpr std::string_view kTranslationsReadyEvent = "TranslatableComponent";

    using Map = std::map<std::string, std::string, std::less<>>;

    // The service in use, or nullptr when the scene has none.
    static TranslationService* Instance();

    std::shared_ptr<orrin::TranslationStrings> TranslationStrings;
    std::vector<std::shared_ptr<const orrin::CatalogItems>> ListCatalogs;

    // Asks the host for the texts: the scene's keys, then "SYMBOL_" + each catalogue symbol.
    void OnOrrinLoaded(orrin::INativeInterface& nativeInterface);
    // Takes the host's texts (see the source for how a second map is merged).
    void Init(Map translationsFromNativeCode);

    std::string GetString(std::string_view key) const;
    // The text with every "{0}" replaced by `arg`; the key itself, unformatted, when untranslated.
    std::string GetString(std::string_view key, std::string_view arg) const;
    std::string GetString(std::string_view key, int arg) const;

    const std::optional<Map>& translations() const { return translations_; }

protected:
    void Awake() override;

private:
    std::optional<Map> translations_;
};

// The module-wide reference behind TranslationService::Instance.
struct TranslationServiceStatics {
    orrin::platform::Ref<TranslationService> instance;
};

}  // namespace Veranto::Tools
