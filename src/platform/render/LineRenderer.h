#pragma once

#include <span>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec3.h"
#include "platform/render/Renderer.h"

namespace orrin::platform {

// A polyline through a list of points, drawn as a ribbon whose width and colour run from the
// start values at the first point to the end values at the last.
class LineRenderer : public Renderer {
    ORRIN_COMPONENT_TYPE(LineRenderer)

public:
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    // Joins the last point back to the first.
    bool loop = false;
    // Points are world positions; otherwise they are in the object's local space and move with
    // it.
    bool useWorldSpace = true;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Grows with points at the origin or drops points from the end; a negative count is refused
    // with an error line.
    void SetPositionCount(int count);
    // Refused with an error line (nothing changes) for an index outside 0..positionCount-1.
    bool SetPosition(int index, Vec3 position);
    // The point at index; the origin, with an error line, for an index outside the list.
    Vec3 GetPosition(int index) const;
    // Replaces every point; the count becomes the list's size.
    void SetPositions(std::span<const Vec3> positions);
    std::span<const Vec3> positions() const { return positions_; }

    // The world box around the points (through the object's matrix unless useWorldSpace),
    // grown on every side by half the larger width. No points: a zero box at the object.
    Bounds bounds() const override;

private:
    std::vector<Vec3> positions_;
};

}  // namespace orrin::platform
