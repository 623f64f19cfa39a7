#include "debug/ConfigFieldTables.h"

#include <string>
#include <string_view>

#include "bridge/ArCaptureConfig.h"

namespace orrin {

namespace {

template <class Record>
std::vector<ConfigFieldInfo> TableOf(std::string_view pathPrefix) {
    std::vector<ConfigFieldInfo> table;
    Record::ForEachMember([&](std::string_view name, auto member) {
        const std::string path = std::string(pathPrefix) + std::string(name);
        table.push_back(ConfigFieldInfo::Of(name, path, member));
    });
    return table;
}

}  // namespace

const std::vector<ConfigFieldInfo>& ConfigFieldTables::ForArCaptureConfig() {
    static const std::vector<ConfigFieldInfo> table = TableOf<ArCaptureConfig>("");
    return table;
}

const std::vector<ConfigFieldInfo>& ConfigFieldTables::ForAiConfig() {
    static const std::vector<ConfigFieldInfo> table = TableOf<AiConfig>("AiConfig.");
    return table;
}

}  // namespace orrin
