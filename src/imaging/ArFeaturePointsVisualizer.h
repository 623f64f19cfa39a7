#pragma once

#include <cstdint>
#include <string>

#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace orrin::ar {
class ArPointCloudManager;
struct PointCloudsChangedArgs;
}  // namespace orrin::ar

namespace orrin {

// A development aid: flashes the AR framework's feature points in the scene as red markers
// that last a second. In release builds it does nothing.
class ArFeaturePointsVisualizer : public platform::Component {
public:
    static constexpr float POINT_LIFETIME = 1.0f;  // seconds

    bool IsEnabled = true;
    // Set with the scene.
    platform::Ref<ar::ArPointCloudManager> CloudPointManager;
    // The name of the template copied at each point.
    std::string PointMarkerTemplate;

    // Sets IsEnabled and starts listening, as at start.
    void Enable();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void Unsubscribe();
    void OnPointCloudsChanged(const ar::PointCloudsChangedArgs& changes);
    void FlashPoint(const platform::Vec3& position);

    // 0 while not listening.
    uint64_t subscription = 0;
};

}  // namespace orrin
