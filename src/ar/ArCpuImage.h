#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "ar/AsyncConversion.h"
#include "platform/image/ImageView.h"

namespace orrin::ar {

struct CpuImageData;

// A camera (or depth) image on the CPU, as the framework hands it out: the planes of its native
// format. The handle shares the bytes the AR layer copied when the image arrived; a newer image
// arriving later does not change what an acquired handle sees. Main thread only.
class ArCpuImage {
public:
    struct Plane {
        std::span<const uint8_t> data;
        int32_t rowStride = 0;    // bytes from one row to the next
        int32_t pixelStride = 0;  // bytes from one pixel to the next (2 in an NV chroma plane)
    };

    ArCpuImage() = default;

    bool valid() const { return data_ != nullptr; }
    int32_t width() const;
    int32_t height() const;
    platform::PixelFormat format() const;
    int planeCount() const;
    // An empty plane for an index out of range.
    Plane GetPlane(int index) const;
    // The image as a view, valid while this handle holds it.
    platform::ImageView view() const;

    // Converts now into `out` (packed RGB24). False with one error line for an invalid handle
    // or a request other than RGB24 at the image's own size; `out` is then left as it was.
    bool Convert(const ConversionParams& params, std::vector<uint8_t>& out) const;
    // The same, reported through a handle that is polled once a frame (see AsyncConversion).
    // The work is done here, on the main thread; the result is handed out from the next frame
    // on, which is when a framework's own conversion would be done at the earliest. `storage`
    // becomes the output: a buffer of an earlier conversion of this size is written over
    // without allocating or clearing it.
    AsyncConversion ConvertAsync(const ConversionParams& params,
                                 std::vector<uint8_t> storage = {}) const;

    // Lets go of the bytes; the handle reads invalid.
    void Dispose() { data_.reset(); }

private:
    friend class CpuImageStore;
    std::shared_ptr<const CpuImageData> data_;
};

}  // namespace orrin::ar
