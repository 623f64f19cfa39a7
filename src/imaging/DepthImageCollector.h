#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "actors/TandorComponent.h"
#include "ar/ArCameraManager.h"
#include "ar/ArEvent.h"
#include "ar/ArOcclusionManager.h"
#include "platform/input/Screen.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"
#include "platform/runtime/Task.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RawImage.h"

namespace orrin::platform {
class FileFaults;
}

namespace orrin {

// On depth-sensor devices: shows the sensor's depth image in a picture of the interface, turned
// to the screen, and saves the current depth and confidence images as PNG files in the cache
// directory ("depth/depth_N" and "depth/confidence_N", N counting from 1 for each capture).
// Devices without a depth sensor switch it off for the whole capture.
//
// The picture is the depth image drawn through the depth material into a texture of the
// interface (near black, far white), redrawn only when a new depth image arrives or the screen
// turns; a steady stream of depth images of one size allocates nothing. Saving copies both
// images on the main thread and hands the copies to a worker without copying them again, which
// encodes and writes them; each file appears whole or not at all, and a pair is written whole
// or not at all.
class DepthImageCollector : public TandorComponent {
    ORRIN_COMPONENT_TYPE(DepthImageCollector)

public:
    static constexpr std::string_view k_MaxDistanceName = "_MaxDistance";
    static constexpr std::string_view k_DisplayRotationPerFrameName = "_DisplayRotationPerFrame";
    // The picture's short side, in interface units.
    static constexpr float PICTURE_SHORT_SIDE = 480.0f;

    // Set with the scene: the sources of the images, the picture and its material.
    platform::Ref<ar::ArOcclusionManager> OcclusionManager;
    platform::Ref<ar::ArCameraManager> m_CameraManager;
    platform::Ref<platform::RawImage> m_RawImage;
    std::shared_ptr<platform::Material> m_DepthMaterial;
    // Metres; the depth drawn white, and the largest the depth file can tell apart.
    float m_MaxEnvironmentDistance = 16.0f;

    // The size of the last saved depth image.
    int DepthImageWidth = 0;
    int DepthImageHeight = 0;

    // Saves the current depth and confidence images (bound to the "SaveDepthButton" control).
    // Without a picture shown, or while switched off, nothing happens.
    void SaveDepthImage();

    ar::ArCameraManager* cameraManager() const { return m_CameraManager.get(); }
    void SetCameraManager(ar::ArCameraManager* value) { m_CameraManager = value; }
    platform::RawImage* rawImage() const { return m_RawImage.get(); }
    void SetRawImage(platform::RawImage* value) { m_RawImage = value; }
    const std::shared_ptr<platform::Material>& depthMaterial() const { return m_DepthMaterial; }
    void SetDepthMaterial(std::shared_ptr<platform::Material> value) {
        m_DepthMaterial = std::move(value);
    }
    float maxEnvironmentDistance() const { return m_MaxEnvironmentDistance; }
    void SetMaxEnvironmentDistance(float value) { m_MaxEnvironmentDistance = value; }

    // What the picture's material turns the depth image with, and whether the picture has its
    // material yet (it gets it with its first size).
    const platform::Matrix4x4& displayRotationMatrix() const { return m_DisplayRotationMatrix; }
    bool pictureHasMaterial() const { return pictureHasMaterial_; }
    // The number the next pair of files gets.
    int nextFileIndex() const { return indexFileCounter; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // The two images of one save, copied and turned on the main thread, for the worker.
    struct SaveJob {
        std::vector<uint8_t> depth;  // R16, rows bottom first
        int depthWidth = 0;
        int depthHeight = 0;
        std::vector<uint8_t> confidence;  // R8, rows bottom first
        int confidenceWidth = 0;
        int confidenceHeight = 0;
        std::string folder;
        std::string depthPath;
        std::string confidencePath;
    };
    struct SaveOutcome {
        bool encoded = false;
        bool written = false;
        std::string error;
    };

    void OnCameraFrameReceived(const ar::ArCameraFrameEventArgs& frame);
    void UpdateRawImageSize();
    // Takes the occlusion manager's depth image into depthTexture_ when it is new; false when
    // there is none.
    bool RefreshDepthTexture();
    void DrawPicture();
    platform::Task SaveDepthImageAsync();
    // The copy procedure: `source` drawn into `target` (remade when its size does not fit, in
    // `format`) through `material` or plainly, read back into `output` (likewise); width and
    // height swap in the portraits. False with one error line when the drawing fails.
    bool CopyTexture(const platform::Texture& source,
                     std::optional<platform::RenderTexture>& target,
                     std::shared_ptr<platform::Texture2D>& output, platform::PixelFormat format,
                     const platform::Material* material) const;
    static SaveOutcome EncodeAndWrite(SaveJob& job, platform::FileFaults* faults);
    static bool IsPortrait(platform::ScreenOrientation orientation);

    platform::Matrix4x4 m_DisplayRotationMatrix = platform::Matrix4x4::identity();
    platform::ScreenOrientation m_CurrentScreenOrientation = platform::ScreenOrientation::Portrait;
    float m_TextureAspectRatio = 1.0f;
    int indexFileCounter = 1;

    // The sensor's latest images as upright textures (row 0 at the bottom).
    std::optional<platform::Texture2D> depthTexture_;
    std::optional<platform::Texture2D> confidenceTexture_;
    uint64_t depthFrameSeen_ = 0;
    // The picture: drawn into the target, read back into the texture the raw image shows.
    std::optional<platform::RenderTexture> pictureTarget_;
    std::shared_ptr<platform::Texture2D> pictureTexture_;
    bool pictureStale_ = true;
    bool pictureHasMaterial_ = false;
    // The working images of a save, kept for the next one of the same size.
    std::optional<platform::RenderTexture> depthRenderTexture;
    std::shared_ptr<platform::Texture2D> depthCopiedTexture;
    std::optional<platform::RenderTexture> confidenceRenderTexture;
    std::shared_ptr<platform::Texture2D> confidenceCopiedTexture;

    ar::ArEvent<ar::ArCameraFrameEventArgs>::Token frameSubscription_ = 0;
    bool unwired_ = false;
};

}  // namespace orrin
