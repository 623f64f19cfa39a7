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

}  // namespace orrin::sim
