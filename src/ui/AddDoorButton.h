#pragma once

#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace orrin {

// The sensor capture's door button: it says whether the next door corner starts or ends a door.
class AddDoorButton : public platform::Component {
public:
    static constexpr std::string_view START_DOOR_KEY = "Capture_StartDoor";
    static constexpr std::string_view STOP_DOOR_KEY = "Capture_StopDoor";

    // Set in the scene.
    platform::Ref<platform::Image> DoorButtonImage;
    platform::Ref<platform::Text> AddDoorLabel;
    std::string StartDoorSprite;
    std::string EndDoorSprite;

    // isEndOfDoor: a door is open, so the next corner closes it.
    void OnCornerAdded(bool isEndOfDoor);
};

}  // namespace orrin
