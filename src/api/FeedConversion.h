#pragma once

#include <string>
#include <vector>

#include "ar/ArTypes.h"
#include "orrin/orrin.h"
#include "platform/image/ImageView.h"

namespace orrin::api {

// Checks the host's feed structs and turns them into the AR layer's types. Each returns false,
// with the reason in `error`, for anything the module must not read: non-finite numbers, sizes
// not above 0, strides shorter than a row, missing planes, short boundaries.
class FeedConversion {
public:
    static bool ToPose(const orrin_pose& in, platform::Pose& out, std::string& error);
    static bool ToImage(const orrin_image& in, platform::ImageView& out, std::string& error);
    static bool ToPlane(const orrin_plane& in, ar::PlaneData& out, std::string& error);
    static bool ToPlanes(const orrin_plane* planes, int32_t count, const char* what,
                         std::vector<ar::PlaneData>& out, std::string& error);
    static ar::TrackableId ToId(const orrin_trackable_id& in) { return {in.high, in.low}; }
    static bool Finite(float value);
};

}  // namespace orrin::api
