#include "scenes/QteRingLayout.h"

#include "platform/math/Vec3.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/SceneBasics.h"
#include "ui/CircularProgressBar.h"
#include "ui/QteButton.h"

namespace orrin {

QteRingLayout::Ring QteRingLayout::Build(platform::Scene& scene, const char* name,
                                         platform::SceneObject& button, QteButton& countdown) {
    platform::SceneObject& ringObject = SceneBasics::AddUiObject(scene, name, button);
    auto& ringRect = *ringObject.GetComponent<platform::RectTransform>();
    ringRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    ringRect.SetSizeDelta({0.0f, 0.0f});
    auto& ringImage = ringObject.AddComponent<platform::Image>();
    ringImage.SetSprite("QteRing");
    ringImage.SetFillMethod(platform::FillMethod::Radial360);
    ringImage.SetFillAmount(0.0f);
    auto& ring = ringObject.AddComponent<CircularProgressBar>();
    ring.FillingImage = &ringImage;
    countdown.FillingProgressBar = &ring;

    platform::TweenAnimation::Settings pop;
    pop.kind = platform::TweenAnimation::Kind::Scale;
    pop.target = platform::Ref<platform::Object>(&ringObject);
    pop.from = platform::TweenValue::Of(platform::Vec3::one());
    pop.to = platform::TweenValue::Of(platform::Vec3{1.3f, 1.3f, 1.3f});
    pop.duration = 0.15f;
    pop.loops = 2;
    pop.loopType = platform::LoopType::Yoyo;
    pop.ease = platform::Ease::OutCubic;
    pop.autoPlay = false;
    auto& popAnimation = ringObject.AddComponent<platform::TweenAnimation>();
    popAnimation.Configure(pop);
    return {ringObject, ringImage, popAnimation};
}

}  // namespace orrin
