#include "api/Inspector.h"

#include "api/CaptureInspector.h"
#include "bridge/ConfigManager.h"
#include "bridge/TranslationService.h"
#include "capture/RoomResultJson.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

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
    } else if (query == "objects") {
        Objects(player, out);
    } else if (query == "ui") {
        Ui(player, out);
    } else if (query == "capture") {
        CaptureInspector::Write(player, out);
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

namespace orrin::api {

void Inspector::Objects(platform::Player& player, platform::JsonWriter& out) {
    out.BeginObject();
    out.Key("objects");
    out.BeginArray();
    for (const auto& scene : player.scenes()) {
        for (const auto& object : scene->objects()) {
            if (object->IsDestroyed() || !object->activeInHierarchy()) {
                continue;
            }
            const platform::Transform& transform = object->transform();
            out.BeginObject();
            out.Member("name", object->name());
            out.Member("tag", object->tag());
            out.Member("layer", object->layer());
            out.Key("position");
            Write(out, transform.position());
            out.Key("rotation");
            const platform::Quat rotation = transform.rotation();
            out.BeginObject();
            out.Member("x", rotation.x);
            out.Member("y", rotation.y);
            out.Member("z", rotation.z);
            out.Member("w", rotation.w);
            out.EndObject();
            out.Key("scale");
            Write(out, transform.lossyScale());
            if (const platform::Transform* parent = transform.parent()) {
                out.Member("parent", parent->gameObject().name());
            } else {
                out.Member("parent", nullptr);
            }
            out.EndObject();
        }
    }
    out.EndArray();
    out.EndObject();
}

}  // namespace orrin::api

namespace orrin::api {

void Inspector::Ui(platform::Player& player, platform::JsonWriter& out) {
    out.BeginObject();
    out.Key("ui");
    out.BeginArray();
    for (const auto& scene : player.scenes()) {
        for (const auto& object : scene->objects()) {
            if (object->IsDestroyed() || !object->activeInHierarchy()) {
                continue;
            }
            const auto* text = object->GetComponent<platform::Text>();
            const auto* image = object->GetComponent<platform::Image>();
            const auto* button = object->GetComponent<platform::Button>();
            const auto* group = object->GetComponent<platform::CanvasGroup>();
            if (text == nullptr && image == nullptr && button == nullptr && group == nullptr) {
                continue;
            }
            // What the user sees: the element's own alpha times every canvas group above it.
            float alpha = platform::CanvasGroup::EffectiveAlpha(*object);
            if (text != nullptr) {
                alpha *= text->color().a;
            } else if (image != nullptr) {
                alpha *= image->color().a;
            }
            out.BeginObject();
            out.Member("name", object->name());
            if (text != nullptr) {
                out.Member("text", text->text());
            } else {
                out.Member("text", nullptr);
            }
            out.Member("alpha", alpha);
            out.Member("interactable", button != nullptr
                                           ? button->IsInteractable()
                                           : platform::CanvasGroup::IsInteractable(*object));
            if (image != nullptr && !image->sprite().empty()) {
                out.Member("sprite", image->sprite());
            } else {
                out.Member("sprite", nullptr);
            }
            out.Member("button", button != nullptr);
            out.EndObject();
        }
    }
    out.EndArray();
    out.EndObject();
}

}  // namespace orrin::api
