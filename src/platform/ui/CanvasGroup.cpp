#include "platform/ui/CanvasGroup.h"

#include "platform/scene/SceneObject.h"

namespace orrin::platform {

namespace {
// Calls `visit` for every enabled, live group from the object up to the root, stopping after
// the object whose group ignores its parents. `visit` returns false to stop early.
template <class Visit>
void ForEachGroupUpTheChain(const SceneObject& object, Visit visit) {
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        bool lastLevel = false;
        for (const auto& component : t->gameObject().components()) {
            const auto* group = component->IsA<CanvasGroup>()
                                    ? static_cast<const CanvasGroup*>(component.get())
                                    : nullptr;
            if (group == nullptr || group->IsDestroyed() || !group->enabled()) {
                continue;
            }
            if (!visit(*group)) {
                return;
            }
            lastLevel = lastLevel || group->ignoreParentGroups();
        }
        if (lastLevel) {
            return;
        }
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const SceneObject& object) {
    float alpha = 1.0f;
    ForEachGroupUpTheChain(object, [&alpha](const CanvasGroup& group) {
        alpha *= group.alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::IsInteractable(const SceneObject& object) {
    bool interactable = true;
    ForEachGroupUpTheChain(object, [&interactable](const CanvasGroup& group) {
        interactable = group.interactable();
        return interactable;
    });
    return interactable;
}

}  // namespace orrin::platform
