#include "scenes/SceneCatalog.h"

#include "platform/runtime/Player.h"
#include "scenes/ArCaptureSceneLayout.h"
#include "scenes/BootstrapSceneLayout.h"
#include "scenes/SensorCaptureSceneLayout.h"

namespace orrin {

void SceneCatalog::RegisterAll(platform::Player& player) {
    player.RegisterScene(kBootstrap, "Bootstrap", &BootstrapSceneLayout::Build);
    player.RegisterScene(kArCapture, "ArCapture", &ArCaptureSceneLayout::Build);
    player.RegisterScene(kSensorCapture, "SensorCapture", &SensorCaptureSceneLayout::Build);
}

}  // namespace orrin
