#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/image/ImageView.h"
#include "platform/math/Pose.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace orrin::ar {

// The AR framework's 128-bit identifier of a tracked thing; {0, 0} is none.
struct TrackableId {
    uint64_t high = 0;
    uint64_t low = 0;

    bool IsNone() const { return high == 0 && low == 0; }
    friend bool operator==(const TrackableId&, const TrackableId&) = default;
    friend bool operator<(const TrackableId& a, const TrackableId& b) {
        return a.high != b.high ? a.high < b.high : a.low < b.low;
    }
};

enum class TrackingState : int32_t { None = 0, Limited = 1, Tracking = 2 };

enum class PlaneAlignment : int32_t {
    None = 0,
    HorizontalUp = 1,
    HorizontalDown = 2,
    Vertical = 3,
    NotAxisAligned = 4,
};

enum class PlaneClassification : int32_t {
    None = 0,
    Wall = 1,
    Floor = 2,
    Ceiling = 3,
    Table = 4,
    Seat = 5,
    Door = 6,
    Window = 7,
};

// One plane as the framework reports it, in world space (left-handed, y up).
struct PlaneData {
    TrackableId id;
    platform::Pose pose;  // centre; the normal is the rotation's up
    platform::Vec2 size;  // full width (local x) and length (local z), metres
    PlaneAlignment alignment = PlaneAlignment::None;
    PlaneClassification classification = PlaneClassification::None;
    std::vector<platform::Vec2> boundary;  // (x, z) in the plane's frame; empty: none given
    TrackableId subsumedBy;
};

// One camera frame event.
struct CameraFrameData {
    std::optional<float> averageBrightness;       // the light estimate, when there is one
    std::optional<platform::ImageView> cpuImage;  // the latest CPU image, valid for the call
};

// Camera intrinsics in pixels of the CPU image.
struct CameraIntrinsics {
    float fx = 0, fy = 0, cx = 0, cy = 0;
    int32_t imageWidth = 0, imageHeight = 0;
};

}  // namespace orrin::ar
