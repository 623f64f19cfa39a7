#pragma once

#include <string>

#include "actors/TandorActor.h"
#include "platform/scene/Ref.h"

namespace orrin::platform {
class SceneObject;
}

namespace orrin {

// A door marked by hand in a desktop test scene: the rectangle between two marker objects, and
// the wall-item type and subtype it stands for. No capture step reads it.
class EditorDoorActor : public TandorActor {
public:
    platform::Ref<platform::SceneObject> TopLeftCorner;
    platform::Ref<platform::SceneObject> BottomRightCorner;
    std::string MockType = "door";
    std::string MockSubType = "doorfrench";
};

}  // namespace orrin
