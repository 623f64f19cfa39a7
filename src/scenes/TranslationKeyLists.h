#pragma once

#include "ui/TranslationStrings.h"

namespace orrin {

// The key lists that the scenes ask the host to translate.
class TranslationKeyLists {
public:
    // The first scene asks for every text the module's own code shows, so a host can prepare
    // them all before the capture starts.
    static TranslationStrings Bootstrap();
    // The AR capture's labels and messages.
    static TranslationStrings ArCapture();
    // The sensor capture's toasts.
    static TranslationStrings SensorCapture();
};

}  // namespace orrin
