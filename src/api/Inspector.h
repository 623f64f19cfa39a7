#pragma once

#include <string_view>

#include "platform/json/JsonWriter.h"
#include "platform/runtime/Player.h"

namespace orrin::api {

// Answers the host's inspection queries with a JSON snapshot of what the module holds.
class Inspector {
public:
    // Writes the answer to `query` into `out`; false for a query nobody answers.
    static bool Answer(platform::Player& player, std::string_view query, platform::JsonWriter& out);

private:
    static void Scene(platform::Player& player, platform::JsonWriter& out);
    static void Config(platform::Player& player, platform::JsonWriter& out);
    static void Translations(platform::JsonWriter& out);
    static void Objects(platform::Player& player, platform::JsonWriter& out);
    static void Ui(platform::Player& player, platform::JsonWriter& out);
};

}  // namespace orrin::api
