#include "scenes/SceneCatalog.h"

#include <memory>

#include "bridge/CaptureLayers.h"
#include "bridge/HostInterfaceService.h"
#include "bridge/NativeInterface.h"
#include "depth/DepthToColorShader.h"
#include "platform/runtime/Player.h"
#include "scenes/ArCaptureSceneLayout.h"
#include "scenes/BootstrapSceneLayout.h"
#include "scenes/CornerTemplate.h"
#include "scenes/DebugConsoleLayout.h"
#include "scenes/DetectedCornerTemplate.h"
#include "scenes/DetectedObjectTemplate.h"
#include "scenes/FeaturePointTemplate.h"
#include "scenes/GhostWallTemplate.h"
#include "scenes/SensorCaptureSceneLayout.h"
#include "scenes/SymbolsCatalogLayout.h"
#include "scenes/ToastTemplate.h"
#include "scenes/WallTemplate.h"

namespace orrin {

void SceneCatalog::RegisterAll(platform::Player& player) {
    HostInterfaceService::Set(player, std::make_shared<NativeInterface>());
    CaptureLayers::Register(player);
    DepthToColorShader::Register(player);
    player.RegisterScene(kBootstrap, "Bootstrap", &BootstrapSceneLayout::Build);
    player.RegisterScene(kArCapture, "ArCapture", &ArCaptureSceneLayout::Build);
    player.RegisterScene(kSensorCapture, "SensorCapture", &SensorCaptureSceneLayout::Build);
    CornerTemplate::Register(player);
    WallTemplate::Register(player);
    DetectedCornerTemplate::Register(player);
    DetectedObjectTemplate::Register(player);
    FeaturePointTemplate::Register(player);
    GhostWallTemplate::Register(player);
    ToastTemplate::Register(player);
    SymbolsCatalogLayout::RegisterTemplates(player);
    DebugConsoleLayout::RegisterTemplates(player);
}

}  // namespace orrin
