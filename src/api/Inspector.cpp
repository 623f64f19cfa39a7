#include "api/Inspector.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "api/CaptureInspector.h"
#include "bridge/ConfigManager.h"
#include "bridge/TranslationService.h"
#include "capture/RoomResultJson.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "scenes/SceneCatalog.h"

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
    // Only the AR capture's configuration is the host's to read and change; the sensor capture
    // reads its few members from the asset and is answered null like any other scene.
    ConfigManager* manager = player.FindObjectOfType<ConfigManager>();
    const platform::Scene* scene = player.activeScene();
    if (manager == nullptr || !manager->CaptureConfig || scene == nullptr ||
        scene->index() != SceneCatalog::kArCapture) {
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

namespace {

// The parts of an object that the "ui" answer reads: the first live one of each kind.
struct UiParts {
    const platform::Text* text = nullptr;
    const platform::Image* image = nullptr;
    const platform::Button* button = nullptr;
    const platform::InputField* input = nullptr;
    const platform::CanvasGroup* group = nullptr;

    bool any() const {
        return text != nullptr || image != nullptr || button != nullptr || input != nullptr ||
               group != nullptr;
    }
};

// One pass over the components instead of one lookup per kind.
UiParts PartsOf(const platform::SceneObject& object) {
    UiParts parts;
    for (const auto& component : object.components()) {
        const platform::Component& c = *component;
        if (c.IsDestroyed()) {
            continue;
        }
        if (parts.text == nullptr && c.IsA<platform::Text>()) {
            parts.text = static_cast<const platform::Text*>(&c);
        }
        if (parts.image == nullptr && c.IsA<platform::Image>()) {
            parts.image = static_cast<const platform::Image*>(&c);
        }
        if (parts.button == nullptr && c.IsA<platform::Button>()) {
            parts.button = static_cast<const platform::Button*>(&c);
        }
        if (parts.input == nullptr && c.IsA<platform::InputField>()) {
            parts.input = static_cast<const platform::InputField*>(&c);
        }
        if (parts.group == nullptr && c.IsA<platform::CanvasGroup>()) {
            parts.group = static_cast<const platform::CanvasGroup*>(&c);
        }
    }
    return parts;
}

// Everything one element of the answer is written from.
struct UiElement {
    const std::string* name = nullptr;
    const std::string* text = nullptr;  // null: no Text
    float alpha = 1.0f;
    bool interactable = true;
    const std::string* sprite = nullptr;  // null: no Image, or one without a sprite
    bool button = false;
    bool input = false;
};

UiElement ElementOf(const platform::SceneObject& object, const UiParts& parts) {
    UiElement element;
    element.name = &object.name();
    // What the user sees: the element's own alpha times every canvas group above it.
    const platform::CanvasGroup::Effect groups = platform::CanvasGroup::EffectOn(object);
    element.alpha = groups.alpha;
    if (parts.text != nullptr) {
        element.text = &parts.text->text();
        element.alpha *= parts.text->color().a;
    } else if (parts.image != nullptr) {
        element.alpha *= parts.image->color().a;
    }
    if (parts.button != nullptr) {
        element.interactable = parts.button->IsInteractable();
    } else if (parts.input != nullptr) {
        element.interactable = parts.input->IsInteractable();
    } else {
        element.interactable = groups.interactable;
    }
    if (parts.image != nullptr && !parts.image->sprite().empty()) {
        element.sprite = &parts.image->sprite();
    }
    element.button = parts.button != nullptr;
    element.input = parts.input != nullptr;
    return element;
}

// `alphaJson` is the alpha as the writer prints a float.
void WriteElement(const UiElement& element, std::string_view alphaJson, platform::JsonWriter& out) {
    out.BeginObject();
    out.Member("name", *element.name);
    out.Member("text", element.text);
    out.Key("alpha");
    out.Raw(alphaJson);
    out.Member("interactable", element.interactable);
    out.Member("sprite", element.sprite);
    out.Member("button", element.button);
    out.Member("input", element.input);
    out.EndObject();
}

// An element's text in the last answer, with what it was written from. The text depends on
// nothing else, so an element that matches the entry at its place in the answer takes the kept
// text as it is: the answer comes out the same to the byte, and only what changed since the last
// answer is written again. Tools ask for the interface after every frame, and most of it stands
// still between two frames.
struct KeptElement {
    std::string name;
    bool hasText = false;
    std::string text;
    uint32_t alphaBits = 0;
    std::string alphaJson;
    bool interactable = true;
    bool hasSprite = false;
    std::string sprite;
    bool button = false;
    bool input = false;
    std::string json;

    static bool Same(bool has, const std::string& kept, const std::string* now) {
        return has == (now != nullptr) && (now == nullptr || kept == *now);
    }
    bool Matches(const UiElement& e) const {
        return alphaBits == std::bit_cast<uint32_t>(e.alpha) && interactable == e.interactable &&
               button == e.button && input == e.input && name == *e.name &&
               Same(hasText, text, e.text) && Same(hasSprite, sprite, e.sprite);
    }
    void Keep(const UiElement& e, platform::JsonWriter& scratch) {
        name = *e.name;
        hasText = e.text != nullptr;
        text = hasText ? *e.text : std::string();
        // A label whose text changes every frame mostly keeps its alpha: its number is kept too.
        if (alphaJson.empty() || alphaBits != std::bit_cast<uint32_t>(e.alpha)) {
            char number[platform::kNumberBufferSize];
            alphaJson.assign(number, platform::FormatFloat(number, e.alpha));
        }
        alphaBits = std::bit_cast<uint32_t>(e.alpha);
        interactable = e.interactable;
        hasSprite = e.sprite != nullptr;
        sprite = hasSprite ? *e.sprite : std::string();
        button = e.button;
        input = e.input;
        scratch.Clear();
        WriteElement(e, alphaJson, scratch);
        json = scratch.str();
    }
};

// An element's object and parts, held weakly from one answer to the next.
struct ElementSource {
    platform::Ref<const platform::SceneObject> object;
    platform::Ref<const platform::Text> text;
    platform::Ref<const platform::Image> image;
    platform::Ref<const platform::Button> button;
    platform::Ref<const platform::InputField> input;
    bool hasText = false;
    bool hasImage = false;
    bool hasButton = false;
    bool hasInput = false;

    ElementSource(const platform::SceneObject& o, const UiParts& parts)
        : object(&o),
          text(parts.text),
          image(parts.image),
          button(parts.button),
          input(parts.input),
          hasText(parts.text != nullptr),
          hasImage(parts.image != nullptr),
          hasButton(parts.button != nullptr),
          hasInput(parts.input != nullptr) {}

    // The object and its parts, or nothing when one of them is gone (which moves the hierarchy
    // version, so this is only a check for safety's sake).
    const platform::SceneObject* Resolve(UiParts& parts) const {
        parts.text = text.get();
        parts.image = image.get();
        parts.button = button.get();
        parts.input = input.get();
        if (hasText != (parts.text != nullptr) || hasImage != (parts.image != nullptr) ||
            hasButton != (parts.button != nullptr) || hasInput != (parts.input != nullptr)) {
            return nullptr;
        }
        return object.get();
    }
};

// The last answer: its text, where each element's text ends in it, and the objects it was made
// from. The list of objects stands while the hierarchy version does: the objects that have a part
// the answer reads, and their order, change only with what moves it.
struct KeptUiAnswer {
    uint64_t version = 0;
    std::vector<ElementSource> objects;
    std::vector<KeptElement> elements;
    std::string text;
    std::vector<size_t> ends;
    platform::JsonWriter scratch;
};

// What the writer makes of {"ui": [...]} around the elements.
constexpr std::string_view kAnswerOpen = R"({"ui":[)";
constexpr std::string_view kAnswerClose = "]}";

bool SameObjectsAsKept(const platform::Player& player, const KeptUiAnswer& kept) {
    const platform::Scene* scene = player.activeScene();
    return scene != nullptr && kept.version == scene->hierarchyVersion();
}

void FindElementObjects(const platform::Player& player, KeptUiAnswer& kept) {
    kept.objects.clear();
    for (const auto& scene : player.scenes()) {
        for (const auto& object : scene->objects()) {
            if (object->IsDestroyed() || !object->activeInHierarchy()) {
                continue;
            }
            if (const UiParts parts = PartsOf(*object); parts.any()) {
                kept.objects.emplace_back(*object, parts);
            }
        }
    }
    const platform::Scene* scene = player.activeScene();
    kept.version = scene != nullptr ? scene->hierarchyVersion() : 0;
}

// Brings every element's kept text up to date; the first place whose text changed, or the
// element count when none did. False when a kept object or part is gone: the list is stale.
bool RefreshElements(KeptUiAnswer& kept, size_t& firstChanged) {
    firstChanged = kept.objects.size();
    for (size_t i = 0; i < kept.objects.size(); ++i) {
        UiParts parts;
        const platform::SceneObject* object = kept.objects[i].Resolve(parts);
        if (object == nullptr) {
            return false;
        }
        const UiElement element = ElementOf(*object, parts);
        KeptElement& entry = kept.elements[i];
        if (entry.json.empty() || !entry.Matches(element)) {
            entry.Keep(element, kept.scratch);
            firstChanged = std::min(firstChanged, i);
        }
    }
    return true;
}

// Writes the answer's text again from element `from` on; what comes before it stands.
void RewriteFrom(KeptUiAnswer& kept, size_t from) {
    if (from == 0 || kept.text.empty()) {
        kept.text.assign(kAnswerOpen);
        from = 0;
    } else {
        kept.text.resize(kept.ends[from - 1]);
    }
    for (size_t i = from; i < kept.elements.size(); ++i) {
        if (i > 0) {
            kept.text += ',';
        }
        kept.text += kept.elements[i].json;
        kept.ends[i] = kept.text.size();
    }
    kept.text += kAnswerClose;
}

}  // namespace

void Inspector::Ui(platform::Player& player, platform::JsonWriter& out) {
    KeptUiAnswer& kept = player.Statics<KeptUiAnswer>();
    bool sameObjects = SameObjectsAsKept(player, kept);
    size_t firstChanged = 0;
    // A second attempt only if a kept part was gone, and that from a list found just now.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!sameObjects) {
            FindElementObjects(player, kept);
        }
        kept.elements.resize(kept.objects.size());
        kept.ends.resize(kept.objects.size());
        if (RefreshElements(kept, firstChanged)) {
            break;
        }
        sameObjects = false;
    }
    if (!sameObjects || firstChanged < kept.elements.size() || kept.text.empty()) {
        RewriteFrom(kept, sameObjects ? firstChanged : 0);
    }
    out.Raw(kept.text);
}

}  // namespace orrin::api
