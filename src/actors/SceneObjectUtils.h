#pragma once

#include <string_view>

namespace orrin::platform {
class SceneObject;
}

namespace orrin {

// Scene-wide removal by tag and the standard show/hide of interface panels.
class SceneObjectUtils {
public:
    // Every object of the open scenes that carries the tag, inactive ones included.
    static void DestroyObjectsWithTag(std::string_view tag);
    // Activates the object, then fades in its canvas group, or else its image.
    static void FadeInIfCanvas(platform::SceneObject& target);
    // Fades out its canvas group, or else its image, deactivating it at the end; an object
    // with neither is deactivated at once.
    static void FadeOutIfCanvas(platform::SceneObject& target);
};

}  // namespace orrin
