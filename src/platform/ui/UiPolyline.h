#pragma once

#include <span>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"

namespace orrin::platform {

// An open line through points of the interface (the minimap's plan), in pixels relative to the
// element's rectangle, drawn with a thickness and a colour.
class UiPolyline : public Component {
    ORRIN_COMPONENT_TYPE(UiPolyline)

public:
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::span<const Vec2> points) { points_.assign(points.begin(), points.end()); }
    void SetPoints(std::vector<Vec2>&& points) { points_ = std::move(points); }
    void AddPoint(Vec2 point) { points_.push_back(point); }
    void ClearPoints() { points_.clear(); }

    float lineThickness() const { return lineThickness_; }
    void SetLineThickness(float value) { lineThickness_ = value; }
    Color color() const { return color_; }
    void SetColor(Color value) { color_ = value; }

private:
    std::vector<Vec2> points_;
    float lineThickness_ = 2.0f;
    Color color_ = Color::white();
};

}  // namespace orrin::platform
