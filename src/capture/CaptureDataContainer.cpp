#include "capture/CaptureDataContainer.h"

namespace orrin {

void CaptureDataContainer::OnPhotoAnnotationTaken(const std::string& path) {
    PhotoAnnotation photo;
    if (platform::SceneObject* camera = ArCamera.get()) {
        photo.Position = camera->transform().position();
        photo.Rotation = camera->transform().eulerAngles();
    } else {
        player().LogError("CaptureDataContainer: no AR camera; the photo's pose is unknown.");
    }
    photo.Path = path;
    ListPhotoAnnotations->push_back(std::move(photo));
}

void CaptureDataContainer::OnPhotoAnnotationTaken(const std::string& path,
                                                  const platform::Vec3& position,
                                                  const platform::Vec3& rotation) {
    PhotoAnnotation photo;
    photo.Position = position;
    photo.Rotation = rotation;
    photo.Path = path;
    ListPhotoAnnotations->push_back(std::move(photo));
}

}  // namespace orrin
