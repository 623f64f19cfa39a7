#pragma once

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

private:
    friend class ArFeed;
    void OnDepth(const platform::ImageView& depth, const platform::ImageView* confidence);

    CpuImageStore depth_;
    CpuImageStore confidence_;
};

}  // namespace orrin::ar
