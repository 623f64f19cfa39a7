#pragma once

#include <deque>
#include <string>

#include "bridge/Singleton.h"

namespace orrin {

class Toast;

// Short notices at the bottom of the screen, one at a time, first in first out, each shown
// from the start of its fade-in to the end of its fade-out with no pause between them.
class ToastService : public Veranto::Tools::Singleton<ToastService> {
public:
    // Set in the scene: the name of the template that each notice is made from, as a child of
    // the service's object.
    std::string ToastTemplate = "Toast";

    // With shouldTranslate, the text is a translation key (shown as itself when untranslated).
    static void Toaster(const std::string& text, bool shouldTranslate);
    // Shows the text now, or queues it behind the toast on screen.
    void Toast(const std::string& text);
    // The handler of each toast's ToastHiddenEvent: the next queued text follows at once.
    void OnToastHidden(orrin::Toast& sender);

    bool isShowing() const { return isDisplayingSomething; }
    const std::deque<std::string>& queuedMessages() const { return listQueuedMessages; }

private:
    // Makes and shows one toast; false (with an error line) when the template gives none.
    bool ShowToast(const std::string& text);

    std::deque<std::string> listQueuedMessages;
    bool isDisplayingSomething = false;
};

}  // namespace orrin
