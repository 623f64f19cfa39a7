#include "ar/ArOcclusionManager.h"

#include <string>

#include "ar/ArCpuImage.h"
#include "platform/runtime/Player.h"

namespace orrin::ar {

bool ArOcclusionManager::IsSupported() const {
    return player().settings().hasDepthSensor;
}

bool ArOcclusionManager::WantsDepth() const {
    return IsSupported() && isActiveAndEnabled() && depthDemand_ && depthDemand_();
}

bool ArOcclusionManager::TryAcquireEnvironmentDepthCpuImage(ArCpuImage& image) const {
    return depth_.TryAcquire(image);
}

bool ArOcclusionManager::TryAcquireEnvironmentDepthConfidenceCpuImage(ArCpuImage& image) const {
    return confidence_.TryAcquire(image);
}

void ArOcclusionManager::OnDepth(const platform::ImageView& depth,
                                 const platform::ImageView* confidence) {
    if (!IsSupported() || !isActiveAndEnabled()) {
        return;
    }
    if (depth.format != platform::PixelFormat::R32F && depth.format != platform::PixelFormat::R16) {
        player().LogError("AR depth frame: the depth image must be R32F or R16");
        return;
    }
    if (confidence != nullptr && confidence->format != platform::PixelFormat::R8) {
        player().LogError("AR depth frame: the confidence image must be R8");
        return;
    }
    // Both are checked before either is stored, so a bad confidence image leaves the previous
    // pair whole.
    std::string error;
    if (!CpuImageStore::Check(depth, error) ||
        (confidence != nullptr && !CpuImageStore::Check(*confidence, error))) {
        player().LogError("AR depth frame: " + error);
        return;
    }
    // A depth sensor keeps one size; a change is the host's mistake, but the newest picture is
    // still the best one to show and save.
    // (The look is let go before the store, which reuses a buffer nobody holds.)
    if (ArCpuImage previous; depth_.TryAcquire(previous) && (previous.width() != depth.width ||
                                                             previous.height() != depth.height)) {
        player().LogError("AR depth frame: the depth image changed size from " +
                          std::to_string(previous.width()) + "x" +
                          std::to_string(previous.height()) + " to " + std::to_string(depth.width) +
                          "x" + std::to_string(depth.height));
    }
    depth_.Store(depth, error);
    if (confidence != nullptr) {
        confidence_.Store(*confidence, error);
    } else {
        confidence_.Clear();
    }
    ++depthFrameCount_;
}

}  // namespace orrin::ar
