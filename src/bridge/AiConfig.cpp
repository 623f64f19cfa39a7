#include "bridge/AiConfig.h"

#include <simdjson.h>

#include <cmath>
#include <limits>
#include <string_view>

#include "bridge/ConfigJsonMember.h"
#include "platform/json/JsonWriter.h"

namespace orrin {

void AiConfig::WriteJson(platform::JsonWriter& writer) const {
    writer.BeginObject();
    ForEachMember([&](std::string_view name, auto member) { writer.Member(name, this->*member); });
    writer.EndObject();
}

bool AiConfig::ReadJson(const simdjson::dom::object& json, std::string& error) {
    // Stops at the first member of the wrong type, as the caller's error names only that one.
    bool ok = true;
    ForEachMember([&](std::string_view name, auto member) {
        ok = ok && ConfigJsonMember::Read(json, name, this->*member, error);
    });
    return ok;
}

}  // namespace orrin
