#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/image/ImageView.h"
#include "platform/image/PixelConversion.h"

namespace orrin::platform {
class Player;
}

namespace orrin::ar {

struct ImageDimensions {
    int32_t width = 0;
    int32_t height = 0;
};

// What a CPU image is converted to. Only RGB24 at the image's own size is supported: the module
// sends camera pictures at their own size.
struct ConversionParams {
    platform::PixelFormat outputFormat = platform::PixelFormat::RGB24;
    platform::MirrorMode transformation = platform::MirrorMode::None;
    std::optional<ImageDimensions> outputDimensions;  // the image's size when absent
};

enum class AsyncConversionStatus : int32_t { None, Pending, Ready, Failed, Disposed };

// The handle of a conversion started by ArCpuImage::ConvertAsync. Module code polls status()
// once a frame: a conversion reads Pending in the frame it was started in (or, started between
// frames, until the next frame begins), then Ready, or Failed for a request that cannot be
// served. Copies share one conversion. Main thread only.
class AsyncConversion {
public:
    AsyncConversion() = default;

    AsyncConversionStatus status() const;
    ConversionParams conversionParams() const;
    ImageDimensions outputDimensions() const;

    // The converted bytes (packed RGB24 rows, first row first) once Ready; empty before.
    std::span<const uint8_t> GetData() const;
    // Hands the converted bytes over without copying; afterwards GetData is empty.
    std::vector<uint8_t> TakeData();
    // Frees the bytes; the status reads Disposed.
    void Dispose();

private:
    friend class ArCpuImage;

    struct State {
        const platform::Player* player = nullptr;
        uint64_t readyFrame = 0;
        bool failed = false;
        bool disposed = false;
        ConversionParams params;
        ImageDimensions dimensions;
        std::vector<uint8_t> data;
    };

    explicit AsyncConversion(std::shared_ptr<State> state) : state_(std::move(state)) {}

    std::shared_ptr<State> state_;
};

}  // namespace orrin::ar
