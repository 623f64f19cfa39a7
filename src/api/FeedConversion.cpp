/*
 * Validates the C structs a host feeds in and copies their values into the engine's types,
 * stopping at the first problem with a message in `error`. ToPlanes runs ToPlane over an array,
 * and ToPlane starts with ToPose, so a bad pose fails its plane and a bad plane fails the whole
 * list. Outputs may be partly written by the time a check fails, so they are meaningful only after
 * a true return.
 */
#include "api/FeedConversion.h"

#include <cmath>

namespace orrin::api {

// False for NaN and both infinities. NaN compares false with everything, so range tests alone
// would let it through.
bool FeedConversion::Finite(float value) {
    return std::isfinite(value);
}

bool FeedConversion::ToPose(const orrin_pose& in, platform::Pose& out, std::string& error) {
    for (float v : in.position) {
        if (!Finite(v)) {
            error = "the pose's position is not finite";
            return false;
        }
    }
    for (float v : in.rotation) {
        if (!Finite(v)) {
            error = "the pose's rotation is not finite";
            return false;
        }
    }
    platform::Quat rotation{in.rotation[0], in.rotation[1], in.rotation[2], in.rotation[3]};
    const float lengthSquared = platform::Quat::Dot(rotation, rotation);
    // Tested before normalizing, which would divide by a length near zero. The limit is on the
    // square, so lengths under about 1e-6 are refused. Other lengths are accepted and scaled: (0,
    // 0, 0, 2) has square 4 and becomes (0, 0, 0, 1).
    if (lengthSquared < 1e-12f) {
        error = "the pose's rotation is a zero quaternion";
        return false;
    }
    out.position = {in.position[0], in.position[1], in.position[2]};
    out.rotation = rotation.normalized();
    return true;
}

bool FeedConversion::ToImage(const orrin_image& in, platform::ImageView& out, std::string& error) {
    if (in.format < ORRIN_PIXEL_FORMAT_RGB24 || in.format > ORRIN_PIXEL_FORMAT_R32F) {
        error = "unknown pixel format " + std::to_string(in.format);
        return false;
    }
    if (in.width <= 0 || in.height <= 0) {
        error = "image size " + std::to_string(in.width) + "x" + std::to_string(in.height) +
                " is not above 0";
        return false;
    }
    const auto format = static_cast<platform::PixelFormat>(in.format);
    // Computed in 64 bits so that a huge width cannot overflow and slip past the stride test. The
    // format was range-checked above, before the cast.
    const int64_t row = static_cast<int64_t>(in.width) * platform::BytesPerPixel(format);
    if (in.planes[0] == nullptr || in.strides[0] < row) {
        error = "the image's first plane is missing or its stride is shorter than a row";
        return false;
    }
    out = platform::ImageView{};
    out.format = format;
    out.width = in.width;
    out.height = in.height;
    // The view points at the host's pixels without copying them, so it is valid only as long as
    // that memory is.
    out.planes[0] = in.planes[0];
    out.strides[0] = in.strides[0];
    if (platform::HasChromaPlane(format)) {
        // Interleaved chroma at half resolution: (width + 1) / 2 pairs of bytes per row.
        const int64_t chromaRow = 2 * ((static_cast<int64_t>(in.width) + 1) / 2);
        // An odd width rounds up: width 5 needs 3 pairs, so a chroma stride of at least 6 bytes.
        if (in.planes[1] == nullptr || in.strides[1] < chromaRow) {
            error = "the image's chroma plane is missing or its stride is shorter than a row";
            return false;
        }
        out.planes[1] = in.planes[1];
        out.strides[1] = in.strides[1];
    }
    return true;
}

bool FeedConversion::ToPlane(const orrin_plane& in, ar::PlaneData& out, std::string& error) {
    if (!ToPose(in.pose, out.pose, error)) {
        return false;
    }
    // A size of 0 passes; only negative or non-finite sizes are refused.
    if (!Finite(in.size[0]) || !Finite(in.size[1]) || in.size[0] < 0 || in.size[1] < 0) {
        error = "the plane's size is not finite and not negative";
        return false;
    }
    if (in.alignment < ORRIN_PLANE_ALIGNMENT_NONE ||
        in.alignment > ORRIN_PLANE_ALIGNMENT_NOT_AXIS_ALIGNED) {
        error = "unknown plane alignment " + std::to_string(in.alignment);
        return false;
    }
    if (in.classification < ORRIN_PLANE_CLASSIFICATION_NONE ||
        in.classification > ORRIN_PLANE_CLASSIFICATION_WINDOW) {
        error = "unknown plane classification " + std::to_string(in.classification);
        return false;
    }
    // A pair of zeros is reserved to mean no id. The same pair in subsumed_by is not an error and
    // is passed on.
    if (in.id.high == 0 && in.id.low == 0) {
        error = "the plane has no id";
        return false;
    }
    out.id = ToId(in.id);
    out.size = {in.size[0], in.size[1]};
    out.alignment = static_cast<ar::PlaneAlignment>(in.alignment);
    out.classification = static_cast<ar::PlaneClassification>(in.classification);
    out.subsumedBy = ToId(in.subsumed_by);
    out.boundary.clear();
    // A plane may come without a boundary, but only as NULL with count 0. A non-NULL pointer with
    // count 0 falls through to the next test and is refused, as is a negative count.
    if (in.boundary == nullptr && in.boundary_count == 0) {
        return true;
    }
    if (in.boundary == nullptr || in.boundary_count < 3) {
        error = "a plane boundary needs at least 3 points";
        return false;
    }
    out.boundary.reserve(static_cast<size_t>(in.boundary_count));
    for (int32_t i = 0; i < in.boundary_count; ++i) {
        // Points are packed as x, z pairs: point 2 reads floats 4 and 5, so a count of 3 needs 6
        // floats.
        const float x = in.boundary[2 * i];
        const float z = in.boundary[2 * i + 1];
        if (!Finite(x) || !Finite(z)) {
            error = "the plane's boundary is not finite";
            return false;
        }
        out.boundary.push_back({x, z});
    }
    return true;
}

bool FeedConversion::ToPlanes(const orrin_plane* planes, int32_t count, const char* what,
                              std::vector<ar::PlaneData>& out, std::string& error) {
    out.clear();
    // A count of 0 is a valid empty list, even with a NULL pointer.
    if (count < 0 || (count > 0 && planes == nullptr)) {
        error = std::string("the ") + what + " planes are missing";
        return false;
    }
    out.resize(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        if (!ToPlane(planes[i], out[static_cast<size_t>(i)], error)) {
            // Puts the list's name and index before ToPlane's reason: with `what` "added" and the
            // third plane lacking an id, the message is "added plane 2: the plane has no id".
            error = std::string(what) + " plane " + std::to_string(i) + ": " + error;
            return false;
        }
    }
    return true;
}

}  // namespace orrin::api
