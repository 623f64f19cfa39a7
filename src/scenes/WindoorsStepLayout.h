#pragma once

namespace orrin::platform {
class Scene;
class SceneObject;
}  // namespace orrin::platform

namespace orrin::ar {
class ArCameraManager;
}

namespace orrin {

class ProcessWindoorsManager;
class SymbolsCatalog;

// The doors-and-windows step's interface, under the step's own object so that it shows and
// hides with it: the aiming cross, the detect, draw, open-catalogue, delete and ceiling-object
// buttons, the switch for automatic detection, the photo button with its flash, the help banner,
// the first-use popup and the drawing explanation. The symbol catalogue sheet is the scene's, laid
// over everything else.
class WindoorsStepLayout {
public:
    static void Build(platform::Scene& scene, ProcessWindoorsManager& step,
                      platform::SceneObject& canvas);
    // Hands the step the scene's catalogue sheet and the symbols it shows.
    static void WireCatalog(ProcessWindoorsManager& step, SymbolsCatalog& catalog);
    // Hands the photo button's capturer the AR camera it takes its pictures from.
    static void WirePhotoCamera(ProcessWindoorsManager& step, ar::ArCameraManager& cameraManager);

private:
    static void BuildButtons(platform::Scene& scene, ProcessWindoorsManager& step);
    static void BuildMessages(platform::Scene& scene, ProcessWindoorsManager& step);
    static void BuildPhotoButton(platform::Scene& scene, ProcessWindoorsManager& step,
                                 platform::SceneObject& canvas);
};

}  // namespace orrin
