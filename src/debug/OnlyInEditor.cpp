#include "debug/OnlyInEditor.h"

#include "platform/scene/SceneObject.h"

namespace orrin {

void OnlyInEditor::Start() {
    gameObject().SetActive(false);
}

}  // namespace orrin
