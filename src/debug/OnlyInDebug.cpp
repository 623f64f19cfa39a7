#include "debug/OnlyInDebug.h"

#include "platform/runtime/Player.h"
#include "platform/scene/SceneObject.h"

namespace orrin {

void OnlyInDebug::Start() {
    if (!player().settings().developmentBuild) {
        gameObject().SetActive(false);
    }
}

}  // namespace orrin
