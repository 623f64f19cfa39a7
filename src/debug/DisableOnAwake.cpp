#include "debug/DisableOnAwake.h"

#include "platform/scene/SceneObject.h"

namespace orrin {

void DisableOnAwake::Awake() {
    if (gameObject().activeSelf()) {
        gameObject().SetActive(false);
    }
}

}  // namespace orrin
