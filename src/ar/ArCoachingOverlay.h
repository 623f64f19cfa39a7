#pragma once

#include "platform/scene/Component.h"

namespace orrin::ar {

// The guidance overlay that one AR platform draws over the camera picture while it looks for
// surfaces. It exists only on devices whose platform has it; module code that finds none skips
// the steps that drive it. Disabling the component takes the overlay away.
class ArCoachingOverlay : public platform::Component {
    ORRIN_COMPONENT_TYPE(ArCoachingOverlay)

public:
    void ActivateCoaching(bool animated);
    void DisableCoaching(bool animated);

    bool isActive() const { return active_; }
    // Whether the last change was asked to animate.
    bool lastChangeAnimated() const { return lastChangeAnimated_; }

protected:
    void OnDisable() override { active_ = false; }

private:
    bool active_ = false;
    bool lastChangeAnimated_ = false;
};

}  // namespace orrin::ar
