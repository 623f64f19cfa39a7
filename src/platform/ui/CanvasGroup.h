#pragma once

#include "platform/scene/Component.h"

namespace orrin::platform {

class SceneObject;

// Fades and blocks a whole subtree of the interface at once. An element's effective alpha is
// the product of the alphas of every enabled group on it and its ancestors, and it takes input
// only while every one of those groups is interactable; a group that ignores parent groups ends
// the chain at its own object.
class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    // Clamped to [0, 1]; a NaN leaves the alpha as it was, so one bad value cannot poison the
    // products taken over the tree.
    void SetAlpha(float value) {
        if (value != value) {
            return;
        }
        alpha_ = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
    }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

    // The alpha the object is drawn with: the product over the enabled groups up the chain.
    static float EffectiveAlpha(const SceneObject& object);
    // Whether input reaches the object: every enabled group up the chain is interactable.
    static bool IsInteractable(const SceneObject& object);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace orrin::platform
