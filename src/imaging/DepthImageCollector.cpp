#include "imaging/DepthImageCollector.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <system_error>
#include <utility>

#include "ar/ArCpuImage.h"
#include "bridge/UiUtils.h"
#include "bridge/veranto/Logger.h"
#include "capture/WiringCheck.h"
#include "platform/image/ImageView.h"
#include "platform/image/PngEncoder.h"
#include "platform/image/RowOrder.h"
#include "platform/math/Mathf.h"
#include "platform/math/Vec2.h"
#include "platform/render/Graphics.h"
#include "platform/runtime/Player.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/FileFaults.h"
#include "platform/storage/FileSystem.h"
#include "platform/ui/RectTransform.h"

namespace orrin {

using platform::PixelFormat;
using platform::ScreenOrientation;

namespace {

// Loads the packed rows of a CPU image (top row first) into `texture` upright, so its row 0 is
// the image's bottom row; the texture is remade only when the size or format differs.
void LoadUpright(const platform::ImageView& image, std::optional<platform::Texture2D>& texture) {
    if (!texture || texture->width() != image.width || texture->height() != image.height ||
        texture->format() != image.format) {
        texture.emplace(image.width, image.height, image.format);
    }
    const std::span<uint8_t> out = texture->GetRawTextureData();
    const auto rowBytes = static_cast<std::size_t>(image.width) *
                          static_cast<std::size_t>(BytesPerPixel(image.format));
    for (int32_t row = 0; row < image.height; ++row) {
        const uint8_t* from =
            image.planes[0] +
            static_cast<std::ptrdiff_t>(image.height - 1 - row) * image.strides[0];
        std::memcpy(out.data() + static_cast<std::size_t>(row) * rowBytes, from, rowBytes);
    }
    texture->Apply();
}

platform::ImageView ViewOf(const std::vector<uint8_t>& bytes, PixelFormat format, int width,
                           int height) {
    platform::ImageView view;
    view.format = format;
    view.width = width;
    view.height = height;
    view.planes[0] = bytes.data();
    view.strides[0] = width * BytesPerPixel(format);
    return view;
}

}  // namespace

bool DepthImageCollector::IsPortrait(ScreenOrientation orientation) {
    return orientation == ScreenOrientation::Portrait ||
           orientation == ScreenOrientation::PortraitUpsideDown;
}

void DepthImageCollector::Awake() {
    TandorComponent::Awake();
    if (!UiUtils::HasLidar()) {
        // Nothing to show or save on a device without a depth sensor, for the whole capture.
        SetEnabled(false);
        gameObject().SetActive(false);
        return;
    }
    unwired_ = !WiringCheck("DepthImageCollector")
                    .Require(OcclusionManager, "OcclusionManager")
                    .Require(m_CameraManager, "m_CameraManager")
                    .Require(m_RawImage, "m_RawImage")
                    .Report(player());
    if (!unwired_ && m_DepthMaterial == nullptr) {
        player().LogError("DepthImageCollector: m_DepthMaterial is not set");
        unwired_ = true;
    }
}

void DepthImageCollector::OnEnable() {
    if (unwired_ || frameSubscription_ != 0) {
        return;
    }
    frameSubscription_ = m_CameraManager->frameReceived.Subscribe(
        [self = platform::Ref<DepthImageCollector>(this)](const ar::ArCameraFrameEventArgs& frame) {
            if (DepthImageCollector* live = self.get()) {
                live->OnCameraFrameReceived(frame);
            }
        });
    // The picture follows every depth frame while it is shown.
    OcclusionManager->SetDepthDemand([self = platform::Ref<DepthImageCollector>(this)] {
        const DepthImageCollector* live = self.get();
        return live != nullptr && live->isActiveAndEnabled();
    });
    m_DisplayRotationMatrix = platform::Matrix4x4::identity();
    m_CurrentScreenOrientation = platform::Screen::orientation();
    UpdateRawImageSize();
}

void DepthImageCollector::OnDisable() {
    if (ar::ArCameraManager* manager = m_CameraManager.get()) {
        manager->frameReceived.Unsubscribe(frameSubscription_);
    }
    if (ar::ArOcclusionManager* manager = OcclusionManager.get()) {
        manager->SetDepthDemand({});
    }
    frameSubscription_ = 0;
    m_DisplayRotationMatrix = platform::Matrix4x4::identity();
}

void DepthImageCollector::Update() {
    if (unwired_ || !OcclusionManager->IsSupported()) {
        return;
    }
    const bool hasDepth = RefreshDepthTexture();
    const float aspect = hasDepth ? static_cast<float>(depthTexture_->width()) /
                                        static_cast<float>(depthTexture_->height())
                                  : 1.0f;
    const ScreenOrientation orientation = platform::Screen::orientation();
    if (orientation != m_CurrentScreenOrientation ||
        !platform::Mathf::Approximately(aspect, m_TextureAspectRatio)) {
        m_CurrentScreenOrientation = orientation;
        m_TextureAspectRatio = aspect;
        UpdateRawImageSize();
    }
    if (!hasDepth) {
        m_RawImage->SetTexture(nullptr);
        return;
    }
    if (pictureStale_) {
        DrawPicture();
    }
}

bool DepthImageCollector::RefreshDepthTexture() {
    ar::ArCpuImage image;
    if (!OcclusionManager->TryAcquireEnvironmentDepthCpuImage(image)) {
        return false;
    }
    if (!depthTexture_ || OcclusionManager->depthFrameCount() != depthFrameSeen_) {
        depthFrameSeen_ = OcclusionManager->depthFrameCount();
        LoadUpright(image.view(), depthTexture_);
        pictureStale_ = true;
    }
    return true;
}

// The picture is the depth image as the material draws it, at the size of the depth image
// turned to the screen.
void DepthImageCollector::DrawPicture() {
    if (!CopyTexture(*depthTexture_, pictureTarget_, pictureTexture_, PixelFormat::RGBA32,
                     m_DepthMaterial.get())) {
        return;
    }
    pictureStale_ = false;
    if (m_RawImage->texture() != pictureTexture_) {
        m_RawImage->SetTexture(pictureTexture_);
    }
}

bool DepthImageCollector::CopyTexture(const platform::Texture& source,
                                      std::optional<platform::RenderTexture>& target,
                                      std::shared_ptr<platform::Texture2D>& output,
                                      PixelFormat format,
                                      const platform::Material* material) const {
    int width = source.width();
    int height = source.height();
    if (IsPortrait(platform::Screen::orientation())) {
        std::swap(width, height);
    }
    if (!target || target->width() != width || target->height() != height ||
        target->format() != format) {
        target.emplace(width, height, format, 16);
    }
    if (!output || output->width() != width || output->height() != height ||
        output->format() != format) {
        output = std::make_shared<platform::Texture2D>(width, height, format);
    }
    return platform::Graphics::Blit(source, *target, material) && target->ReadPixels(*output);
}

void DepthImageCollector::UpdateRawImageSize() {
    const float longSide =
        static_cast<float>(platform::Mathf::RoundToInt(m_TextureAspectRatio * PICTURE_SHORT_SIDE));
    const bool landscape = m_CurrentScreenOrientation == ScreenOrientation::LandscapeLeft ||
                           m_CurrentScreenOrientation == ScreenOrientation::LandscapeRight;
    const platform::Vec2 size = landscape ? platform::Vec2{longSide, PICTURE_SHORT_SIDE}
                                          : platform::Vec2{PICTURE_SHORT_SIDE, longSide};
    if (auto* rect = m_RawImage->gameObject().GetComponent<platform::RectTransform>()) {
        rect->SetSizeDelta(size);
    }
    m_DepthMaterial->SetFloat(k_MaxDistanceName, m_MaxEnvironmentDistance);
    m_DepthMaterial->SetMatrix(k_DisplayRotationPerFrameName, m_DisplayRotationMatrix);
    pictureHasMaterial_ = true;
    pictureStale_ = true;
}

void DepthImageCollector::OnCameraFrameReceived(const ar::ArCameraFrameEventArgs& frame) {
    if (!pictureHasMaterial_) {
        return;
    }
    const platform::Matrix4x4 m = frame.displayMatrix.value_or(platform::Matrix4x4::identity());
    const platform::Vec2 basisX = platform::Vec2{m.at(0, 0), m.at(0, 1)}.normalized();
    const platform::Vec2 basisY = platform::Vec2{m.at(1, 0), m.at(1, 1)}.normalized();
    // The display's orientation without its scaling, so the whole depth image shows.
    platform::Matrix4x4 rotation = platform::Matrix4x4::identity();
    rotation.at(0, 0) = basisX.x;
    rotation.at(0, 1) = basisY.x;
    rotation.at(1, 0) = basisX.y;
    rotation.at(1, 1) = basisY.y;
    rotation.at(2, 0) = static_cast<float>(platform::Mathf::RoundToInt(m.at(0, 2)));
    rotation.at(2, 1) = static_cast<float>(platform::Mathf::RoundToInt(m.at(1, 2)));
    if (rotation.m == m_DisplayRotationMatrix.m) {
        // The same turn as before: the picture stands, and the material is left as it is.
        return;
    }
    m_DisplayRotationMatrix = rotation;
    m_DepthMaterial->SetMatrix(k_DisplayRotationPerFrameName, m_DisplayRotationMatrix);
    pictureStale_ = true;
}

void DepthImageCollector::SaveDepthImage() {
    if (unwired_ || !isActiveAndEnabled() || !pictureHasMaterial_ || !m_RawImage->texture()) {
        Veranto::Logger::Log("No depth image to save");
        return;
    }
    StartCoroutine(SaveDepthImageAsync());
}

platform::Task DepthImageCollector::SaveDepthImageAsync() {
    const std::string& cacheDir = player().settings().cacheDir;
    if (cacheDir.empty()) {
        player().LogError("DepthImageCollector: there is no cache directory to save into");
        co_return;
    }
    // The newest pair: a depth frame may have come since the last frame drew the picture.
    if (!RefreshDepthTexture()) {
        co_return;
    }
    ar::ArCpuImage confidence;
    if (!OcclusionManager->TryAcquireEnvironmentDepthConfidenceCpuImage(confidence)) {
        player().LogError(
            "DepthImageCollector: the depth image came without its confidence image, nothing "
            "is saved");
        co_return;
    }
    if (confidence.width() != depthTexture_->width() ||
        confidence.height() != depthTexture_->height()) {
        player().LogError("DepthImageCollector: the confidence image is " +
                          std::to_string(confidence.width()) + "x" +
                          std::to_string(confidence.height()) + ", the depth image " +
                          std::to_string(depthTexture_->width()) + "x" +
                          std::to_string(depthTexture_->height()) + "; nothing is saved");
        co_return;
    }
    LoadUpright(confidence.view(), confidenceTexture_);
    confidence.Dispose();
    if (!CopyTexture(*depthTexture_, depthRenderTexture, depthCopiedTexture, PixelFormat::R16,
                     m_DepthMaterial.get()) ||
        !CopyTexture(*confidenceTexture_, confidenceRenderTexture, confidenceCopiedTexture,
                     PixelFormat::R8, nullptr)) {
        player().LogError("DepthImageCollector: the images could not be copied, nothing is saved");
        co_return;
    }

    SaveJob job;
    job.depthWidth = depthCopiedTexture->width();
    job.depthHeight = depthCopiedTexture->height();
    job.depth = depthCopiedTexture->TakeRawTextureData();
    job.confidenceWidth = confidenceCopiedTexture->width();
    job.confidenceHeight = confidenceCopiedTexture->height();
    job.confidence = confidenceCopiedTexture->TakeRawTextureData();
    // The copies went to the worker; the next save makes new ones.
    depthCopiedTexture.reset();
    confidenceCopiedTexture.reset();
    job.folder = cacheDir + "/depth";
    const std::string index = std::to_string(indexFileCounter);
    job.depthPath = job.folder + "/depth_" + index;
    job.confidencePath = job.folder + "/confidence_" + index;
    ++indexFileCounter;
    const int width = job.depthWidth;
    const int height = job.depthHeight;

    auto work = [job = std::move(job), faults = &platform::FileFaults::Of(player())]() mutable {
        return EncodeAndWrite(job, faults);
    };
    const SaveOutcome outcome = co_await platform::OnWorker(work);
    if (!outcome.encoded) {
        player().LogError(outcome.error.empty() ? std::string("No texture data to save")
                                                : "DepthImageCollector: " + outcome.error);
        co_return;
    }
    if (!outcome.written) {
        player().LogError("DepthImageCollector: " + outcome.error);
        co_return;
    }
    DepthImageWidth = width;
    DepthImageHeight = height;
}

// On the worker: both files are encoded before either is written, and a confidence file that
// cannot be written takes its depth file with it, so a pair is there whole or not at all.
DepthImageCollector::SaveOutcome DepthImageCollector::EncodeAndWrite(SaveJob& job,
                                                                     platform::FileFaults* faults) {
    SaveOutcome outcome;
    const std::vector<uint8_t> depthPng = platform::PngEncoder::Encode(
        ViewOf(job.depth, PixelFormat::R16, job.depthWidth, job.depthHeight),
        platform::RowOrder::BottomFirst);
    if (depthPng.empty()) {
        return outcome;
    }
    // Upside down into four channels: the confidence in red, as the engine reads a one-channel
    // texel, and opaque.
    const auto width = static_cast<std::size_t>(job.confidenceWidth);
    const auto height = static_cast<std::size_t>(job.confidenceHeight);
    std::vector<uint8_t> flipped(width * height * 4);
    for (std::size_t row = 0; row < height; ++row) {
        const uint8_t* from = job.confidence.data() + (height - 1 - row) * width;
        uint8_t* to = flipped.data() + row * width * 4;
        for (std::size_t x = 0; x < width; ++x, to += 4) {
            to[0] = from[x];
            to[1] = 0;
            to[2] = 0;
            to[3] = 255;
        }
    }
    const std::vector<uint8_t> confidencePng = platform::PngEncoder::Encode(
        ViewOf(flipped, PixelFormat::RGBA32, job.confidenceWidth, job.confidenceHeight),
        platform::RowOrder::BottomFirst);
    if (confidencePng.empty()) {
        outcome.error = "the confidence image could not be encoded, nothing is saved";
        return outcome;
    }
    outcome.encoded = true;

    std::error_code made;
    std::filesystem::create_directories(job.folder, made);
    if (made) {
        outcome.error = "cannot make " + job.folder + ": " + made.message();
        return outcome;
    }
    std::string error;
    if (!platform::FileSystem::WriteFileAtomically(job.depthPath, std::span(depthPng), error,
                                                   faults)) {
        outcome.error = "cannot write " + job.depthPath + ": " + error;
        return outcome;
    }
    if (!platform::FileSystem::WriteFileAtomically(job.confidencePath, std::span(confidencePng),
                                                   error, faults)) {
        std::error_code removed;
        std::filesystem::remove(job.depthPath, removed);
        outcome.error = "cannot write " + job.confidencePath + ": " + error;
        return outcome;
    }
    outcome.written = true;
    return outcome;
}

}  // namespace orrin
