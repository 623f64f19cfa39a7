#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bridge/Singleton.h"
#include "capture/PhotoAnnotation.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace orrin {

// The photos taken during the AR capture, each with the camera's pose at that moment. The list
// only grows and is the very list the room result carries.
class CaptureDataContainer : public Veranto::Tools::Singleton<CaptureDataContainer> {
public:
    // The AR camera; set with the scene.
    platform::Ref<platform::SceneObject> ArCamera;

    std::shared_ptr<std::vector<PhotoAnnotation>> ListPhotoAnnotations =
        std::make_shared<std::vector<PhotoAnnotation>>();

    // Records a photo just taken at `path` with the AR camera's world pose.
    void OnPhotoAnnotationTaken(const std::string& path);
    // Records a photo at `path` taken from the given camera pose (world position, Euler angles
    // in degrees): the photo capturer's pose is the one fed with the picture, since the camera
    // has moved on by the time the file is written.
    void OnPhotoAnnotationTaken(const std::string& path, const platform::Vec3& position,
                                const platform::Vec3& rotation);
};

}  // namespace orrin
