#pragma once

#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"

namespace orrin {

// A drawing aid for laying out a screen in a scene editor: a grid of lines every 32 units over a
// screen of Width × Height. A built application draws none of it; Lines() says what an editor
// would draw.
class GizmoGrid : public platform::Component {
    ORRIN_COMPONENT_TYPE(GizmoGrid)

public:
    static constexpr float kSpacing = 32.0f;

    struct Line {
        platform::Vec2 from;
        platform::Vec2 to;
    };

    platform::Color LinesColor = platform::Color::green();
    float Width = 1080.0f;
    float Height = 1920.0f;

    // The horizontal lines at y = 0, 32, … below Height, each from x = 0 to Width, then the
    // vertical lines at x = 0, 32, … below Width, each from y = 0 to Height. None across a side
    // that is not above 0, and none at all when a side is not finite.
    std::vector<Line> Lines() const;
};

}  // namespace orrin
