#pragma once

#include <string>
#include <vector>

#include "bridge/Singleton.h"

namespace orrin {

class Toast;

// Short notices at the bottom of the screen, one at a time, first in first out.
class ToastService : public Veranto::Tools::Singleton<ToastService> {
public:
    // The name of the toast template that each notice is made from.
    std::string ToastTemplate = "Toast";

    // With shouldTranslate, the text is a translation key (shown as itself when untranslated).
    static void Toaster(const std::string& text, bool shouldTranslate);
    void Toast(const std::string& text);
    void OnToastHidden(orrin::Toast& sender);

    bool isShowing() const { return isDisplayingSomething; }
    const std::vector<std::string>& queuedMessages() const { return listQueuedMessages; }

private:
    std::vector<std::string> listQueuedMessages;
    bool isDisplayingSomething = false;
};

}  // namespace orrin
