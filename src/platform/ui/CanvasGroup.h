#pragma once

#include <cmath>

#include "platform/scene/Component.h"

namespace orrin::platform {

class SceneObject;

// Fades and blocks a whole subtree of the interface at once. An element's effective alpha is
// the product of the alphas of every enabled group on it and its ancestors, and it takes input
// only while every one of those groups is interactable; a group that ignores parent groups ends
// the chain at its own object.
//
// Both are kept on the element once worked out, stamped with the hierarchy version (see
// SceneObject); a group's settings changing, a group coming or going or being switched on or off,
// and any reparent move that version, so the next read works them out again.
class CanvasGroup : public Component {
    ORRIN_COMPONENT_TYPE(CanvasGroup)

public:
    float alpha() const { return alpha_; }
    // Clamped to [0, 1]; a NaN leaves the alpha as it was, so one bad value cannot poison the
    // products taken over the tree.
    void SetAlpha(float value) {
        // The clamp without branches: a fade with an overshooting curve crosses the limits every
        // loop, and this runs for every fading group each frame. (v + |v|) / 2 is v above 0 and 0
        // below it (exact for every alpha); the upper limit compiles to a min instruction.
        const float atLeastZero = (value + std::fabs(value)) * 0.5f;
        const float clamped = atLeastZero < 1.0f ? atLeastZero : 1.0f;
        const float next = value == value ? clamped : alpha_;
        if (next != alpha_) {
            alpha_ = next;
            SettingsChanged();
        }
    }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value);

    // The alpha the object is drawn with: the product over the enabled groups up the chain.
    static float EffectiveAlpha(const SceneObject& object);
    // Both at once, for readers that want both.
    struct Effect {
        float alpha;
        bool interactable;
    };
    static Effect EffectOn(const SceneObject& object);
    // Whether input reaches the object: every enabled group up the chain is interactable.
    static bool IsInteractable(const SceneObject& object);

private:
    // The elements below keep what the groups made of them; this tells them to work it out again.
    void SettingsChanged();

    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace orrin::platform
