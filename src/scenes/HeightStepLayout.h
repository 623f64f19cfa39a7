#pragma once

#include "platform/math/Vec2.h"

namespace orrin::platform {
class Scene;
class SceneObject;
}  // namespace orrin::platform

namespace orrin {

class ProcessSetHeightManager;

// The height step's interface, under the step's own object so that it shows and hides with it:
// the help banner, the first-use popup with its close control, the marker on the aimed wall
// with its height label, the set-height button and circle mode's height control.
class HeightStepLayout {
public:
    static void Build(platform::Scene& scene, ProcessSetHeightManager& step,
                      platform::SceneObject& canvas);

private:
    static void BuildHelpMessage(platform::Scene& scene, ProcessSetHeightManager& step);
    static void BuildFirstUsePopup(platform::Scene& scene, ProcessSetHeightManager& step);
    static void BuildMarker(platform::Scene& scene, ProcessSetHeightManager& step);
    static void BuildSetHeightButton(platform::Scene& scene, ProcessSetHeightManager& step);
    static void BuildCircleSetHeightButton(platform::Scene& scene, ProcessSetHeightManager& step);
    static platform::SceneObject& HeightConfirmButton(platform::Scene& scene,
                                                      ProcessSetHeightManager& step,
                                                      const char* name, platform::Vec2 size);
};

}  // namespace orrin
