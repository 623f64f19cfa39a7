/*
 * Keeps the map of translated texts for the module. OnOrrinLoaded sends the host the list of
 * wanted keys, Init takes the map that comes back and raises the ready event, and the GetString
 * overloads look texts up, falling back to the key. Instance returns whichever service registered
 * itself in Awake.
 */
#include "bridge/TranslationService.h"

#include <string>

#include "bridge/EventManager.h"
#include "bridge/INativeInterface.h"
#include "platform/runtime/Player.h"
#include "platform/scene/SceneObject.h"

namespace Veranto::Tools {

namespace {
TranslationServiceStatics& Statics() {
    return orrin::platform::Player::Current().Statics<TranslationServiceStatics>();
}
}  // namespace

TranslationService* TranslationService::Instance() {
    return Statics().instance.get();
}

void TranslationService::Awake() {
    TranslationServiceStatics& statics = Statics();
    // An empty reference, or one to this same object, passes the test, so waking twice does not
    // destroy the service.
    if (statics.instance && statics.instance.get() != this) {
        gameObject().Destroy();  // one service per module: the first one stays
        return;
    }
    statics.instance = this;
}

void TranslationService::OnOrrinLoaded(orrin::INativeInterface& nativeInterface) {
    if (!TranslationStrings) {
        // The key list may be unset; the symbol keys then form a list of their own.
        TranslationStrings = std::make_shared<orrin::TranslationStrings>();
    }
    // Extended in place: a second call asks for the symbol keys again.
    for (const auto& catalog : ListCatalogs) {
        if (!catalog) {
            continue;
        }
        for (const orrin::CatalogItem& symbol : catalog->ListCatalogItems) {
            // A symbol of type "window" asks for the key "SYMBOL_window".
            TranslationStrings->ListKeysToLoad.push_back(std::string(SYMBOL_TRANSLATION_PREFIX) +
                                                         symbol.Type);
        }
    }
    nativeInterface.OnOrrinLoaded(*TranslationStrings);
}

void TranslationService::Init(Map translationsFromNativeCode) {
    // An empty map does not count as a first one: the next map then replaces it and raises the
    // event again.
    if (translations_ && !translations_->empty()) {
        // A later map only fills gaps: texts already shown keep their wording, and labels are
        // not refreshed.
        for (auto& [key, text] : translationsFromNativeCode) {
            // try_emplace leaves an existing key's text alone and adds only new keys.
            translations_->try_emplace(key, std::move(text));
        }
        return;
    }
    // Stored before the event, so that a listener calling GetString already finds the new texts.
    translations_ = std::move(translationsFromNativeCode);
    orrin::EventManager::TriggerEvent(kTranslationsReadyEvent);
}

std::string TranslationService::GetString(std::string_view key) const {
    if (translations_) {
        auto found = translations_->find(key);
        if (found != translations_->end()) {
            return found->second;
        }
    }
    return std::string(key);
}

std::string TranslationService::GetString(std::string_view key, std::string_view arg) const {
    if (!translations_) {
        return std::string(key);
    }
    auto found = translations_->find(key);
    if (found == translations_->end()) {
        return std::string(key);
    }
    // Our own substitution: the host's text is data and never drives a formatter.
    constexpr std::string_view kPlaceholder = "{0}";
    const std::string& text = found->second;
    std::string formatted;
    formatted.reserve(text.size() + arg.size());
    size_t from = 0;
    for (size_t at = text.find(kPlaceholder); at != std::string::npos;
         at = text.find(kPlaceholder, from)) {
        formatted.append(text, from, at - from);
        formatted.append(arg);
        // The search goes on in the source text, behind the placeholder, so "{0} of {0}" with "3"
        // gives "3 of 3", and a "{0}" inside the argument is not replaced in turn.
        from = at + kPlaceholder.size();
    }
    // Copies what follows the last placeholder, or the whole text when there was none.
    formatted.append(text, from, std::string::npos);
    return formatted;
}

std::string TranslationService::GetString(std::string_view key, int arg) const {
    return GetString(key, std::to_string(arg));
}

}  // namespace Veranto::Tools
