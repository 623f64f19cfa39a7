#pragma once

namespace orrin::platform {
class Image;
class Scene;
class SceneObject;
class TweenAnimation;
}  // namespace orrin::platform

namespace orrin {

class QteButton;

// The ring of a hold-to-confirm button: it fills over the button as the hold goes on, and pops
// twice when it is full.
class QteRingLayout {
public:
    struct Ring {
        platform::SceneObject& object;
        platform::Image& image;
        platform::TweenAnimation& pop;
    };

    // A ring named `name` over all of `button`, filling `countdown`'s progress.
    static Ring Build(platform::Scene& scene, const char* name, platform::SceneObject& button,
                      QteButton& countdown);
};

}  // namespace orrin
