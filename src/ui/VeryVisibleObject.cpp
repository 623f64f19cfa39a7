#include "ui/VeryVisibleObject.h"

#include <cmath>

#include "platform/math/Color.h"
#include "platform/runtime/Player.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace orrin {

namespace {
constexpr float kGrowthPerSecond = 0.1f;

// Goes from 0 up to `length` and back down again, over and over.
float PingPong(double time, double length) {
    const double phase = std::fmod(time, 2.0 * length);
    return static_cast<float>(length - std::fabs(phase - length));
}
}  // namespace

void VeryVisibleObject::Awake() {
    renderer = gameObject().GetComponent<platform::MeshRenderer>();
}

void VeryVisibleObject::Update() {
    const float delta = player().deltaTime();
    platform::Transform& own = transform();
    own.Rotate(platform::Vec3::up(), RotationSpeed * delta);

    // Grows during the first half of each turn and shrinks during the second.
    float growth = delta * kGrowthPerSecond;
    if (own.eulerAngles().y > 180.0f) {
        growth = -growth;
    }
    own.SetLocalScale(own.localScale() + platform::Vec3{growth, growth, growth});

    if (platform::MeshRenderer* shown = renderer.get()) {
        const float blend = PingPong(player().time(), 1.0);
        shown->material()->SetColor(
            "_Color",
            platform::Color::Lerp(platform::Color::red(), platform::Color::blue(), blend));
    }
}

}  // namespace orrin
