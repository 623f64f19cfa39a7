#pragma once

namespace orrin::platform {
class Scene;
class SceneObject;
}  // namespace orrin::platform

namespace orrin {

class ExitDialog;

// The exit control of a capture scene, in the top-right corner, and its confirmation dialog: a
// darkened screen behind a panel with the message and the confirm and cancel buttons. The
// caller sets the dialog's controllers.
class ExitControlsLayout {
public:
    static ExitDialog& Build(platform::Scene& scene, platform::SceneObject& canvas);
};

}  // namespace orrin
