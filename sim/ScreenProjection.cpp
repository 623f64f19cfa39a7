#include "sim/ScreenProjection.h"

#include <algorithm>

namespace orrin::sim {

double ScreenMapping::Scale() const {
    return std::max(static_cast<double>(screenWidth) / imageWidth,
                    static_cast<double>(screenHeight) / imageHeight);
}

std::optional<ScreenPixel> ScreenProjection::ToPixel(const FrameCamera& camera,
                                                     const ScreenMapping& mapping, Vec3 world) {
    const Vec3 p = camera.rotation.Conjugate().Rotate(world - camera.position);
    if (!(p.z > kNearest)) {
        return std::nullopt;
    }
    const double u = camera.cx + camera.fx * p.x / p.z;
    const double v = camera.cy - camera.fy * p.y / p.z;
    const double s = mapping.Scale();
    return ScreenPixel{mapping.screenWidth / 2.0 + (u - mapping.imageWidth / 2.0) * s,
                       mapping.screenHeight / 2.0 + (v - mapping.imageHeight / 2.0) * s};
}

bool ScreenProjection::OnScreen(const ScreenMapping& mapping, ScreenPixel pixel) {
    return pixel.x >= 0.0 && pixel.x <= mapping.screenWidth && pixel.yTop >= 0.0 &&
           pixel.yTop <= mapping.screenHeight;
}

Vec2 ScreenProjection::Fraction(const ScreenMapping& mapping, ScreenPixel pixel) {
    return {pixel.x / mapping.screenWidth, 1.0 - pixel.yTop / mapping.screenHeight};
}

std::optional<Vec2> ScreenProjection::ToFraction(const FrameCamera& camera,
                                                 const ScreenMapping& mapping, Vec3 world) {
    const std::optional<ScreenPixel> pixel = ToPixel(camera, mapping, world);
    if (!pixel || !OnScreen(mapping, *pixel)) {
        return std::nullopt;
    }
    return Fraction(mapping, *pixel);
}

Vec3 ScreenProjection::RayThrough(const FrameCamera& camera, const ScreenMapping& mapping,
                                  ScreenPixel pixel) {
    const double s = mapping.Scale();
    const double u = mapping.imageWidth / 2.0 + (pixel.x - mapping.screenWidth / 2.0) / s;
    const double v = mapping.imageHeight / 2.0 + (pixel.yTop - mapping.screenHeight / 2.0) / s;
    return camera.rotation.Rotate({(u - camera.cx) / camera.fx, -(v - camera.cy) / camera.fy, 1.0});
}

std::optional<std::array<float, 2>> ScreenProjection::ThroughRenderCamera(
    const orrin_render_camera& camera, Vec3 world) {
    const std::array<float, 4> point{static_cast<float>(world.x), static_cast<float>(world.y),
                                     static_cast<float>(world.z), 1.0f};
    std::array<float, 4> view{};
    std::array<float, 4> clip{};
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            view[row] += camera.view[col * 4 + row] * point[col];
        }
    }
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            clip[row] += camera.projection[col * 4 + row] * view[col];
        }
    }
    if (!(clip[3] > 0.0f)) {
        return std::nullopt;
    }
    const float* viewport = camera.viewport;
    return std::array<float, 2>{viewport[0] + (clip[0] / clip[3] + 1.0f) * 0.5f * viewport[2],
                                viewport[1] + (clip[1] / clip[3] + 1.0f) * 0.5f * viewport[3]};
}

}  // namespace orrin::sim
