/*
 * Passes the stored rate to the platform, once at start and again whenever SetTargetFrameRate
 * stores a new one.
 */
#include "ui/SetTargetFramerate.h"

#include "platform/input/Application.h"

namespace orrin {

void SetTargetFramerate::Start() {
    SetFrameRate();
}

void SetTargetFramerate::SetTargetFrameRate(int framesPerSecond) {
    m_TargetFrameRate = framesPerSecond;
    SetFrameRate();
}

void SetTargetFramerate::SetFrameRate() {
    platform::Application::SetTargetFrameRate(m_TargetFrameRate);
}

}  // namespace orrin
