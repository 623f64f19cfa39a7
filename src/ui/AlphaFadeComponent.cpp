/*
 * Runs one alpha tween at a time on the renderer's material, started by Awake or by a call to
 * Play.
 */
#include "ui/AlphaFadeComponent.h"

#include <memory>

#include "platform/runtime/Player.h"
#include "platform/runtime/Random.h"
#include "platform/tween/Tweens.h"

namespace orrin {

namespace {
constexpr float kMaxRandomExtraDuration = 0.75f;
}  // namespace

void AlphaFadeComponent::Awake() {
    if (StartOnAwake) {
        Play();
    }
}

void AlphaFadeComponent::Play() {
    if (!Renderer) {
        player().LogError("AlphaFadeComponent on " + name() + " has no renderer");
        return;
    }
    // Stopped before the alpha is read, so a new fade picks up from wherever the old one left it.
    tween_.Kill();
    std::shared_ptr<platform::Material> material = Renderer->material();
    if (HasRandomDuration) {
        Duration += platform::Random::Range(0.0f, kMaxRandomExtraDuration);
    }
    const float current = material->color.a;
    // Both lambdas share ownership of the material, which keeps it alive as long as the tween
    // holds them.
    auto alpha = [material] { return material->color.a; };
    auto setAlpha = [material](float value) { material->color.a = value; };
    // Tied to this component: the fade ends with it.
    tween_ = platform::Tweens::To(*this, alpha, setAlpha, From ? current : Alpha, Duration);
    tween_.SetEase(Ease);
    if (From) {
        tween_.From(Alpha);
    }
    if (Repeat) {
        tween_.SetLoops(-1, platform::LoopType::Yoyo);
    }
}

}  // namespace orrin
