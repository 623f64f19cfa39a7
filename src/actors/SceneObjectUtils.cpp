/*
 * Removes tagged objects across the open scenes and shows or hides panels with a fade. Both fades
 * look for a canvas group first and use an image only if there is none, so a panel with both has
 * just its group faded.
 */
#include "actors/SceneObjectUtils.h"

#include <vector>

#include "bridge/AnimationUtils.h"
#include "platform/runtime/Player.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace orrin {

using platform::Ref;
using platform::SceneObject;

void SceneObjectUtils::DestroyObjectsWithTag(std::string_view tag) {
    // Picked first, destroyed after: a tagged child goes with its tagged parent and then reads
    // as none.
    std::vector<Ref<SceneObject>> tagged;
    for (const auto& scene : platform::Player::Current().scenes()) {
        for (const auto& object : scene->objects()) {
            if (!object->IsDestroyed() && object->CompareTag(tag)) {
                tagged.emplace_back(object.get());
            }
        }
    }
    for (const Ref<SceneObject>& object : tagged) {
        if (SceneObject* live = object.get()) {
            live->Destroy();
        }
    }
}

// With neither component the object simply appears, with no fade.
void SceneObjectUtils::FadeInIfCanvas(SceneObject& target) {
    target.SetActive(true);
    if (auto* group = target.GetComponent<platform::CanvasGroup>()) {
        AnimationUtils::FadeIn(*group);
    } else if (auto* image = target.GetComponent<platform::Image>()) {
        AnimationUtils::FadeIn(*image);
    }
}

// The flag passed to the fades asks for deactivation at the end. Deactivating here in those
// branches would hide the panel before its fade could be seen.
void SceneObjectUtils::FadeOutIfCanvas(SceneObject& target) {
    if (auto* group = target.GetComponent<platform::CanvasGroup>()) {
        AnimationUtils::FadeOut(*group, true);
    } else if (auto* image = target.GetComponent<platform::Image>()) {
        AnimationUtils::FadeOut(*image, true);
    } else {
        target.SetActive(false);
    }
}

}  // namespace orrin
