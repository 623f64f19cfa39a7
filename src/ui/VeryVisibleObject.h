#pragma once

#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace orrin {

// A debug marker that is hard to miss: it spins, breathes in size over each turn and shifts
// from red to blue and back once a second.
class VeryVisibleObject : public platform::Component {
public:
    // Degrees per second about its own up axis.
    float RotationSpeed = 100.0f;

protected:
    void Awake() override;
    void Update() override;

private:
    platform::Ref<platform::MeshRenderer> renderer;
};

}  // namespace orrin
