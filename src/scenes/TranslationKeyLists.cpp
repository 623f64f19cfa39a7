#include "scenes/TranslationKeyLists.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "assets/TranslationKeysJson.h"
#include "platform/json/JsonDocument.h"
#include "platform/runtime/Player.h"

namespace orrin {

namespace {
// The list named `scene` in the shipped key asset. The asset is ours and tested, so a broken one
// is a build fault; it still only costs an error line and an empty list, never the module.
TranslationStrings FromAsset(std::string_view scene) {
    TranslationStrings keys;
    platform::JsonDocument document;
    simdjson::dom::array list;
    if (!document.Parse(assets::TranslationKeysJson()) ||
        document.root()[scene].get_array().get(list) != simdjson::SUCCESS) {
        if (platform::Player* player = platform::Player::TryCurrent()) {
            player->LogError("The translation key asset has no list \"" + std::string(scene) +
                             "\".");
        }
        return keys;
    }
    for (simdjson::dom::element key : list) {
        std::string_view text;
        if (key.get_string().get(text) == simdjson::SUCCESS) {
            keys.ListKeysToLoad.emplace_back(text);
        }
    }
    return keys;
}
}  // namespace

TranslationStrings TranslationKeyLists::Bootstrap() {
    TranslationStrings keys = ArCapture();
    for (std::string& key : SensorCapture().ListKeysToLoad) {
        auto& list = keys.ListKeysToLoad;
        if (std::find(list.begin(), list.end(), key) == list.end()) {
            list.push_back(std::move(key));
        }
    }
    return keys;
}

TranslationStrings TranslationKeyLists::ArCapture() {
    return FromAsset("ArCapture");
}

TranslationStrings TranslationKeyLists::SensorCapture() {
    return FromAsset("SensorCapture");
}

}  // namespace orrin
