#include "sim/CameraPicture.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace orrin::sim {

CameraPicture::CameraPicture(const Room& room) : room_(room) {}

std::uint8_t CameraPicture::GreyOf(const std::array<float, 4>& color) {
    const double y = std::clamp(0.299 * color[0] + 0.587 * color[1] + 0.114 * color[2], 0.0, 1.0);
    return static_cast<std::uint8_t>(std::lround(16.0 + 219.0 * y));
}

void CameraPicture::Paint(Vec3 eye, Quat rotation, double focal, std::uint8_t* luma, int width,
                          int height) {
    const render::Background& background = room_.From(eye);
    std::fill_n(luma, static_cast<size_t>(width) * static_cast<size_t>(height),
                GreyOf(background.color));
    const Quat toCamera = rotation.Conjugate();
    for (const render::WorldPolygon& polygon : background.polygons) {
        camera_.clear();
        for (const auto& point : polygon.points) {
            camera_.push_back(toCamera.Rotate(Vec3{point[0], point[1], point[2]} - eye));
        }
        // Cut at the near plane, so what lies behind the camera does not fold onto the picture.
        clipped_.clear();
        for (size_t i = 0; i < camera_.size(); ++i) {
            const Vec3 a = camera_[i];
            const Vec3 b = camera_[(i + 1) % camera_.size()];
            if (a.z >= kNear) {
                clipped_.push_back(a);
            }
            if ((a.z >= kNear) != (b.z >= kNear)) {
                const double t = (kNear - a.z) / (b.z - a.z);
                clipped_.push_back(a + (b - a) * t);
            }
        }
        if (clipped_.size() < 3) {
            continue;
        }
        projected_.clear();
        for (const Vec3& p : clipped_) {
            projected_.push_back(
                {width / 2.0 + focal * p.x / p.z, height / 2.0 - focal * p.y / p.z});
        }
        Fill(GreyOf(polygon.color), luma, width, height);
    }
}

// Even-odd scan conversion at pixel centres: a pixel is painted when its centre is inside.
void CameraPicture::Fill(std::uint8_t value, std::uint8_t* luma, int width, int height) {
    double top = projected_.front().y;
    double bottom = top;
    for (const Point2& p : projected_) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    const int firstRow = std::max(0, static_cast<int>(std::ceil(top - 0.5)));
    const int lastRow = std::min(height - 1, static_cast<int>(std::floor(bottom - 0.5)));
    for (int row = firstRow; row <= lastRow; ++row) {
        const double y = row + 0.5;
        crossings_.clear();
        for (size_t i = 0; i < projected_.size(); ++i) {
            const Point2 a = projected_[i];
            const Point2 b = projected_[(i + 1) % projected_.size()];
            if ((a.y <= y) != (b.y <= y)) {
                crossings_.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
            }
        }
        std::sort(crossings_.begin(), crossings_.end());
        for (size_t i = 0; i + 1 < crossings_.size(); i += 2) {
            const int from = std::max(0, static_cast<int>(std::ceil(crossings_[i] - 0.5)));
            const int to =
                std::min(width - 1, static_cast<int>(std::floor(crossings_[i + 1] - 0.5)));
            if (from <= to) {
                std::fill_n(luma + static_cast<std::ptrdiff_t>(row) * width + from, to - from + 1,
                            value);
            }
        }
    }
}

}  // namespace orrin::sim
