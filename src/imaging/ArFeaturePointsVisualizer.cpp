#include "imaging/ArFeaturePointsVisualizer.h"

#include <string>

#include "ar/ArPointCloudManager.h"
#include "platform/math/Color.h"
#include "platform/math/Quat.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Player.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"

namespace orrin {

void ArFeaturePointsVisualizer::Enable() {
    IsEnabled = true;
    Subscribe();
}

void ArFeaturePointsVisualizer::Start() {
    Subscribe();
}

void ArFeaturePointsVisualizer::OnDestroy() {
    Unsubscribe();
}

// Only development builds flash points, and only once however often it is asked: a second
// listener would double every marker.
void ArFeaturePointsVisualizer::Subscribe() {
    if (!IsEnabled || !player().settings().developmentBuild || subscription != 0) {
        return;
    }
    ar::ArPointCloudManager* manager = CloudPointManager.get();
    if (manager == nullptr) {
        return;
    }
    // Said once here rather than once for every point of every change.
    if (!player().HasTemplate(PointMarkerTemplate)) {
        player().LogError("ArFeaturePointsVisualizer: no point-marker template \"" +
                          PointMarkerTemplate + "\"");
        return;
    }
    subscription = manager->pointCloudsChanged.Subscribe(
        [this](const ar::PointCloudsChangedArgs& changes) { OnPointCloudsChanged(changes); });
}

void ArFeaturePointsVisualizer::Unsubscribe() {
    if (ar::ArPointCloudManager* manager = CloudPointManager.get(); manager != nullptr) {
        manager->pointCloudsChanged.Unsubscribe(subscription);
    }
    subscription = 0;
}

// Every cloud the manager tracks is flashed again, not only the ones in this change.
void ArFeaturePointsVisualizer::OnPointCloudsChanged(const ar::PointCloudsChangedArgs&) {
    const ar::ArPointCloudManager* manager = CloudPointManager.get();
    if (manager == nullptr) {
        return;
    }
    for (const ar::ArPointCloud* cloud : manager->trackables()) {
        for (const platform::Vec3& position : cloud->positions) {
            FlashPoint(position);
        }
    }
}

void ArFeaturePointsVisualizer::FlashPoint(const platform::Vec3& position) {
    platform::SceneObject* copy = player().Instantiate(PointMarkerTemplate);
    if (copy == nullptr) {
        return;
    }
    copy->transform().SetPositionAndRotation(position, platform::Quat::identity());
    if (auto* renderer = copy->GetComponentInChildren<platform::Renderer>(true)) {
        renderer->material()->color = platform::Color::red();
    }
    // Tied to the copy, so a copy destroyed early (say with its scene) leaves nothing behind.
    platform::Tweens::DelayedCall(*copy, POINT_LIFETIME,
                                  [marker = platform::Ref<platform::SceneObject>(copy)] {
                                      if (marker) {
                                          marker->Destroy();
                                      }
                                  });
}

}  // namespace orrin
