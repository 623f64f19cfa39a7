#pragma once

#include "platform/scene/Component.h"

namespace orrin::platform {

// Fades and blocks a whole subtree of the interface at once.
class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float value) { alpha_ = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace orrin::platform
