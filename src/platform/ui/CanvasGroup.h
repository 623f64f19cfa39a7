#pragma once

#include <cmath>

#include "platform/scene/Component.h"

namespace orrin::platform {

class SceneObject;

// Fades and blocks a whole subtree of the interface at once. An element's effective alpha is
// the product of the alphas of every enabled group on it and its ancestors, and it takes input
// only while every one of those groups is interactable; a group that ignores parent groups ends
// the chain at its own object.
class CanvasGroup : public Component {
    ORRIN_COMPONENT_TYPE(CanvasGroup)

public:
    float alpha() const { return alpha_; }
    // Clamped to [0, 1]; a NaN leaves the alpha as it was, so one bad value cannot poison the
    // products taken over the tree.
    void SetAlpha(float value) {
        // Without branches: a fade with an overshooting curve crosses the limits every loop,
        // and this runs for every fading group each frame. (v + |v|) / 2 is v above 0 and 0
        // below it (exact for every alpha); the upper limit compiles to a min instruction.
        const float atLeastZero = (value + std::fabs(value)) * 0.5f;
        const float clamped = atLeastZero < 1.0f ? atLeastZero : 1.0f;
        alpha_ = value == value ? clamped : alpha_;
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
