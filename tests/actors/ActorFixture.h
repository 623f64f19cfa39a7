#pragma once

#include <gtest/gtest.h>

#include "actors/ArObjectFactory.h"
#include "actors/CornerActor.h"
#include "actors/WallActor.h"
#include "bridge/ArCaptureConfig.h"
#include "bridge/ConfigManager.h"
#include "platform/math/Pose.h"
#include "platform/scene/SceneObject.h"
#include "scenes/CornerTemplate.h"
#include "scenes/DetectedCornerTemplate.h"
#include "scenes/DetectedObjectTemplate.h"
#include "scenes/WallTemplate.h"
#include "support/EngineFixture.h"
#include "support/RecordingNativeInterface.h"

namespace orrin::testing {

// A scene with the configuration, the capture templates, a factory and a floor anchor under
// which actors are made, as in the capture scene.
class ActorFixture : public EngineFixture {
protected:
    ActorFixture()
        : configManager(scene().CreateObject("ConfigManager").AddComponent<ConfigManager>()),
          factory(scene().CreateObject("ArObjectFactory").AddComponent<ArObjectFactory>()),
          anchor(scene().CreateObject("FloorAnchor").transform()) {
        CornerTemplate::Register(player);
        WallTemplate::Register(player);
        DetectedCornerTemplate::Register(player);
        DetectedObjectTemplate::Register(player);
    }

    ArCaptureConfig& Config() { return *configManager.CaptureConfig; }

    // A corner as the capture places one: made at the aim pose, switched to wall mode, given
    // its pose and raised so that its foot stands on the floor point.
    CornerActor& PlacedCorner(platform::Vec3 floorPoint) {
        platform::SceneObject* made =
            factory.InstantiateCorner(anchor, platform::Pose{floorPoint, {}}, false);
        auto& corner = *made->GetComponent<CornerActor>();
        corner.EnableWallMode();
        corner.SetPose(platform::Pose{floorPoint, {}});
        corner.setFinalPosition(floorPoint +
                                platform::Vec3{0.0f, corner.transform().localScale().y, 0.0f});
        return corner;
    }

    // The aim corner, its foot on the floor point.
    CornerActor& AimCorner(platform::Vec3 floorPoint) {
        platform::SceneObject* made =
            factory.InstantiateCorner(anchor, platform::Pose{floorPoint, {}}, true);
        made->SetName("AimCorner");
        auto& corner = *made->GetComponent<CornerActor>();
        corner.SetPoseAtBase(platform::Pose{floorPoint, {}}, true);
        return corner;
    }

    // Set before the first component wakes.
    std::shared_ptr<RecordingNativeInterface> host = SetRecordingHost(player);
    ConfigManager& configManager;
    ArObjectFactory& factory;
    platform::Transform& anchor;
};

}  // namespace orrin::testing
