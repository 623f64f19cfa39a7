#include "api/Inspector.h"

#include "bridge/ConfigManager.h"
#include "ui/TranslationService.h"

namespace orrin::api {

bool Inspector::Answer(platform::Player& player, std::string_view query,
                       platform::JsonWriter& out) {
    out.Clear();
    if (query == "scene") {
        Scene(player, out);
    } else if (query == "config") {
        Config(player, out);
    } else if (query == "translations") {
        Translations(out);
    } else {
        return false;
    }
    return true;
}

void Inspector::Scene(platform::Player& player, platform::JsonWriter& out) {
    const platform::Scene* scene = player.activeScene();
    out.BeginObject();
    out.Member("index", scene ? scene->index() : -1);
    if (scene) {
        out.Member("name", scene->name());
    } else {
        out.Member("name", nullptr);
    }
    out.EndObject();
}

void Inspector::Config(platform::Player& player, platform::JsonWriter& out) {
    // Only the AR capture scene has a capture configuration; elsewhere the answer is null.
    ConfigManager* manager = player.FindObjectOfType<ConfigManager>();
    if (manager == nullptr || !manager->CaptureConfig) {
        out.Null();
        return;
    }
    manager->CaptureConfig->WriteJson(out);
}

void Inspector::Translations(platform::JsonWriter& out) {
    out.BeginObject();
    if (auto* service = Veranto::Tools::TranslationService::Instance();
        service != nullptr && service->translations()) {
        for (const auto& [key, text] : *service->translations()) {
            out.Member(key, text);
        }
    }
    out.EndObject();
}

}  // namespace orrin::api
