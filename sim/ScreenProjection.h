#pragma once

#include <array>
#include <optional>

#include "orrin/orrin.h"

#include "sim/FrameCamera.h"
#include "sim/Vec2.h"
#include "sim/Vec3.h"

namespace orrin::sim {

// The intrinsics' image and the screen it is shown on, both in pixels. The image is upright in
// the screen's orientation, scaled by max(screen / image) on both axes about its centre and
// cropped to the screen.
struct ScreenMapping {
    int imageWidth = 0;
    int imageHeight = 0;
    int screenWidth = 0;
    int screenHeight = 0;

    double Scale() const;
};

// A screen pixel counted from the top-left corner (x right, y down).
struct ScreenPixel {
    double x = 0.0;
    double yTop = 0.0;
};

// Where a world point shows on the screen, as the module maps its camera: the point goes into
// camera space p = R^-1 (P - C) (left-handed, y up, forward +z), onto the intrinsics' image at
// u = cx + fx p.x / p.z, v = cy - fy p.y / p.z, and onto the screen at
// x = W/2 + (u - w/2) s, y_top = H/2 + (v - h/2) s.
class ScreenProjection {
public:
    // The screen pixel, whether on the screen or not; empty for a point not in front of the
    // camera (at or behind its plane, or nearer than kNearest in front of it).
    static std::optional<ScreenPixel> ToPixel(const FrameCamera& camera,
                                              const ScreenMapping& mapping, Vec3 world);
    static bool OnScreen(const ScreenMapping& mapping, ScreenPixel pixel);
    // The screen fraction of a pixel: x from the left edge, y from the bottom edge.
    static Vec2 Fraction(const ScreenMapping& mapping, ScreenPixel pixel);
    // The screen fraction a world point shows at; empty when it is not in front of the camera
    // or falls off the screen.
    static std::optional<Vec2> ToFraction(const FrameCamera& camera, const ScreenMapping& mapping,
                                          Vec3 world);
    // The world direction of the ray through a screen pixel (not normalised).
    static Vec3 RayThrough(const FrameCamera& camera, const ScreenMapping& mapping,
                           ScreenPixel pixel);

    // Where a camera of the module's render list shows a world point: through its view and
    // projection (column-major) onto its viewport, in pixels from the lower-left corner. Empty
    // for a point not in front of it.
    static std::optional<std::array<float, 2>> ThroughRenderCamera(
        const orrin_render_camera& camera, Vec3 world);

    static constexpr double kNearest = 0.01;  // metres in front of the camera
};

}  // namespace orrin::sim
