#include "scenes/DepthImageLayout.h"

#include <memory>
#include <string>

#include "ar/ArSceneObjects.h"
#include "depth/DepthToColorShader.h"
#include "imaging/DepthImageCollector.h"
#include "platform/math/Vec2.h"
#include "platform/render/Material.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "scenes/SceneBasics.h"

namespace orrin {

DepthImageCollector& DepthImageLayout::Build(platform::Scene& scene, platform::SceneObject& canvas,
                                             const ar::ArCaptureObjects& ar) {
    // The whole screen, so its children are placed against the screen's edges.
    platform::SceneObject& layer = SceneBasics::AddUiObject(scene, "DepthImageCollector", canvas);
    auto& rect = *layer.GetComponent<platform::RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    auto& collector = layer.AddComponent<DepthImageCollector>();
    collector.OcclusionManager = ar.occlusionManager;
    collector.m_CameraManager = ar.cameraManager;
    collector.m_DepthMaterial =
        std::make_shared<platform::Material>(std::string(DepthToColorShader::kName));

    // Above the middle of the screen, clear of the aim; the collector sizes it to the image.
    platform::SceneObject& picture = SceneBasics::AddUiObject(scene, "DepthImage", layer);
    SceneBasics::Place(picture, {0.5f, 0.75f}, {480.0f, 640.0f});
    collector.m_RawImage = &picture.AddComponent<platform::RawImage>();

    platform::SceneObject& save = SceneBasics::AddUiObject(scene, "SaveDepthButton", layer);
    SceneBasics::Place(save, {0.85f, 0.55f}, {140.0f, 140.0f});
    save.AddComponent<platform::Button>().onClick.AddListener(
        [ref = platform::Ref<DepthImageCollector>(&collector)] {
            if (DepthImageCollector* live = ref.get()) {
                live->SaveDepthImage();
            }
        });
    return collector;
}

}  // namespace orrin
