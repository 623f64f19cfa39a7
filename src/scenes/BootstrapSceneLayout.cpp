/*
 * Fills the bootstrap scene with a single object whose BootstrapScene component receives the
 * bootstrap translation strings as a shared, read-only object made anew on each call.
 */
#include "scenes/BootstrapSceneLayout.h"

#include <memory>

#include "bridge/BootstrapScene.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "scenes/TranslationKeyLists.h"

namespace orrin {

void BootstrapSceneLayout::Build(platform::Scene& scene) {
    platform::SceneObject& bootstrap = scene.CreateObject("BootstrapScene");
    bootstrap.AddComponent<BootstrapScene>(
        std::make_shared<const TranslationStrings>(TranslationKeyLists::Bootstrap()));
}

}  // namespace orrin
