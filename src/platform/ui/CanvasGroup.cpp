#include "platform/ui/CanvasGroup.h"

#include "platform/scene/SceneObject.h"

namespace orrin::platform {

namespace {
// Calls `visit` for every enabled, live group from the object up to the root, stopping after
// the object whose group ignores its parents.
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
            visit(*group);
            lastLevel = lastLevel || group->ignoreParentGroups();
        }
        if (lastLevel) {
            return;
        }
    }
}

// Alpha and interactability from one walk: the alphas multiply in the order the walk meets them,
// from the object up, so the kept product is the very float a fresh walk gives.
const SceneObject::GroupEffect& KeptEffect(const SceneObject& object) {
    SceneObject::GroupEffect& effect = object.groupEffect();
    const uint64_t version = object.hierarchyVersion();
    if (effect.version != version) {
        float alpha = 1.0f;
        bool interactable = true;
        ForEachGroupUpTheChain(object, [&alpha, &interactable](const CanvasGroup& group) {
            alpha *= group.alpha();
            interactable = interactable && group.interactable();
        });
        effect = {version, alpha, interactable};
    }
    return effect;
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const SceneObject& object) {
    return KeptEffect(object).alpha;
}

bool CanvasGroup::IsInteractable(const SceneObject& object) {
    return KeptEffect(object).interactable;
}

CanvasGroup::Effect CanvasGroup::EffectOn(const SceneObject& object) {
    const SceneObject::GroupEffect& kept = KeptEffect(object);
    return {kept.alpha, kept.interactable};
}

void CanvasGroup::SetInteractable(bool value) {
    if (interactable_ != value) {
        interactable_ = value;
        SettingsChanged();
    }
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
    if (ignoreParentGroups_ != value) {
        ignoreParentGroups_ = value;
        SettingsChanged();
    }
}

void CanvasGroup::SettingsChanged() {
    gameObject().MarkHierarchyChanged();
}

}  // namespace orrin::platform
