/*
 * Switches the door button's label and sprite together, so both tell the same state; if either
 * reference is unset, neither changes.
 */
#include "ui/AddDoorButton.h"

#include "bridge/TranslationService.h"
#include "platform/runtime/Player.h"

namespace orrin {

void AddDoorButton::OnCornerAdded(bool isEndOfDoor) {
    if (!DoorButtonImage || !AddDoorLabel) {
        player().LogError("AddDoorButton on " + name() + " needs its image and its label");
        return;
    }
    const std::string_view key = isEndOfDoor ? STOP_DOOR_KEY : START_DOOR_KEY;
    // Without a translation service the label shows the key itself.
    const auto* translations = Veranto::Tools::TranslationService::Instance();
    AddDoorLabel->SetText(translations != nullptr ? translations->GetString(key)
                                                  : std::string(key));
    DoorButtonImage->SetSprite(isEndOfDoor ? EndDoorSprite : StartDoorSprite);
}

}  // namespace orrin
