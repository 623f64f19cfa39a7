#pragma once

#include <vector>

#include "debug/ConfigFieldInfo.h"

namespace orrin {

// The field tables of the two configuration records: every member, in declaration order, made
// from the records' own member lists, so a member added to a record is a field here too.
class ConfigFieldTables {
public:
    // Every member of ArCaptureConfig, the nested AiConfig among them as a field of type Other.
    static const std::vector<ConfigFieldInfo>& ForArCaptureConfig();
    // Every member of AiConfig; their paths start with "AiConfig.".
    static const std::vector<ConfigFieldInfo>& ForAiConfig();
};

}  // namespace orrin
