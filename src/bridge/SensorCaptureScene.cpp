/*
 * Sets the screen orientation once, when the component wakes up.
 */
#include "bridge/SensorCaptureScene.h"

#include "platform/input/Screen.h"

namespace orrin {

void SensorCaptureScene::Awake() {
    platform::Screen::SetOrientation(platform::ScreenOrientation::LandscapeLeft);
}

}  // namespace orrin
