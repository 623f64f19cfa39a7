#include "debug/GizmoGrid.h"

#include <cmath>

namespace orrin {

std::vector<GizmoGrid::Line> GizmoGrid::Lines() const {
    std::vector<Line> lines;
    // An endless side would never stop adding lines.
    if (!std::isfinite(Width) || !std::isfinite(Height)) {
        return lines;
    }
    // Counted in whole steps rather than summed, so a long side gathers no rounding.
    for (int i = 0; static_cast<float>(i) * kSpacing < Height; ++i) {
        const float y = static_cast<float>(i) * kSpacing;
        lines.push_back({{0.0f, y}, {Width, y}});
    }
    for (int i = 0; static_cast<float>(i) * kSpacing < Width; ++i) {
        const float x = static_cast<float>(i) * kSpacing;
        lines.push_back({{x, 0.0f}, {x, Height}});
    }
    return lines;
}

}  // namespace orrin
