#pragma once

#include "platform/scene/Component.h"

namespace orrin {

// Asks for the frame rate the scene was made for.
class SetTargetFramerate : public platform::Component {
public:
    // Set in the scene.
    int m_TargetFrameRate = 60;

    int targetFrameRate() const { return m_TargetFrameRate; }
    // Stores the rate and applies it at once.
    void SetTargetFrameRate(int framesPerSecond);
    // Applies the stored rate.
    void SetFrameRate();

protected:
    void Start() override;
};

}  // namespace orrin
