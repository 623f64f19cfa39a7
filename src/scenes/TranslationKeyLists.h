#pragma once

#include "bridge/TranslationStrings.h"

namespace orrin {

// The key lists that the scenes ask the host to translate, shipped as assets/translation_keys.json.
class TranslationKeyLists {
public:
    // The first scene asks for the keys of both capture scenes (each once), so a host can
    // prepare every text before the capture starts.
    static TranslationStrings Bootstrap();
    // The AR capture's labels and messages.
    static TranslationStrings ArCapture();
    // The sensor capture's toasts.
    static TranslationStrings SensorCapture();
};

}  // namespace orrin
