#pragma once

#include <string>
#include <vector>

namespace orrin {

// The translation keys a scene asks the host for, in order.
struct TranslationStrings {
    std::vector<std::string> ListKeysToLoad;
};

}  // namespace orrin
