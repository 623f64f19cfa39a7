#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "ar/ArCpuImage.h"
#include "ar/CpuImageStore.h"
#include "platform/scene/Component.h"

namespace orrin::ar {

// On the AR camera object: the environment depth image (R32F metres or R16 millimetres) and its
// confidence image (R8) of the latest depth frame. Devices without a depth sensor support
// neither, and their depth frames are dropped.
class ArOcclusionManager : public platform::Component {
    ORRIN_COMPONENT_TYPE(ArOcclusionManager)

public:
    bool IsSupported() const;

    bool TryAcquireEnvironmentDepthCpuImage(ArCpuImage& image) const;
    // False when the latest depth frame came without one: a confidence image never outlives the
    // depth image it belongs to.
    bool TryAcquireEnvironmentDepthConfidenceCpuImage(ArCpuImage& image) const;

    // Whoever shows or saves depth images says here whether it will use the next frame's, so
    // the host sends one only then. None set: no depth image is wanted.
    void SetDepthDemand(std::function<bool()> wanted) { depthDemand_ = std::move(wanted); }
    // False on a device without a depth sensor and while the manager takes no frames.
    bool WantsDepth() const;

    // Grows with every depth frame taken, so a reader can tell a new image from the one it saw.
    uint64_t depthFrameCount() const { return depthFrameCount_; }

private:
    friend class ArFeed;
    void OnDepth(const platform::ImageView& depth, const platform::ImageView* confidence);

    CpuImageStore depth_;
    CpuImageStore confidence_;
    uint64_t depthFrameCount_ = 0;
    std::function<bool()> depthDemand_;
};

}  // namespace orrin::ar
