#include "actors/DetectedEdgeActor.h"

#include "platform/math/Vec3.h"
#include "platform/runtime/Random.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace orrin {

void DetectedEdgeActor::Start() {
    platform::Transform& own = transform();
    own.SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    platform::Tweens::Scale(own, own.localScale().x, POP_IN_DURATION)
        .From(platform::Vec3::zero())
        .SetDelay(platform::Random::Range(0.0f, MAX_POP_IN_DELAY))
        .SetEase(platform::Ease::OutBack);
}

}  // namespace orrin
