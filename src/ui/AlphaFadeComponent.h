#pragma once

#include "platform/render/Renderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace orrin {

// Fades the alpha of a renderer's material, once or back and forth without end.
class AlphaFadeComponent : public platform::Component {
public:
    // Set in the scene.
    platform::Ref<platform::Renderer> Renderer;
    // Fade from Alpha to the material's alpha instead of from the material's alpha to Alpha.
    bool From = false;
    float Alpha = 0.0f;
    float Duration = 0.25f;
    bool StartOnAwake = true;
    // Loops without end, each loop reversing the previous one.
    bool Repeat = false;
    platform::Ease Ease = platform::Ease::OutQuad;
    // Each Play lengthens Duration by a random 0 to 0.75 s, so neighbours drift apart.
    bool HasRandomDuration = false;

    // Replaces a fade that is still running.
    void Play();

protected:
    void Awake() override;

private:
    platform::Tween tween_;
};

}  // namespace orrin
