#pragma once

#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiRect.h"

namespace orrin::platform {

// The rectangle of an interface element, laid out inside the rectangle of its nearest ancestor
// that has one, or inside the whole screen when none has. Anchors are fractions of the parent
// rectangle; the pivot is a fraction of the element's own rectangle; anchoredPosition is the
// pivot's offset from the anchor point (the pivot-weighted point between the two anchors);
// sizeDelta is how much larger the element is than the span between its anchors.
//
// All positions are screen pixels with the origin in the lower-left corner, the same space as
// touches. Layout is computed from the chain on every read, so there is no pass to force after
// a change; interface trees are shallow. Rotation and scale of the object's Transform do not
// take part in the layout.
class RectTransform : public Component {
    ORRIN_COMPONENT_TYPE(RectTransform)

public:
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vec2 value) { anchoredPosition_ = value; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 value) { sizeDelta_ = value; }
    Vec2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vec2 value) { anchorMin_ = value; }
    Vec2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vec2 value) { anchorMax_ = value; }
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    Vec2 pivot() const { return pivot_; }
    void SetPivot(Vec2 value) { pivot_ = value; }

    // The lower-left and upper-right corners relative to the lower-left and upper-right anchor
    // points. Setting one keeps the other corner where it is.
    Vec2 offsetMin() const;
    void SetOffsetMin(Vec2 value);
    Vec2 offsetMax() const;
    void SetOffsetMax(Vec2 value);

    // The element's rectangle relative to its own pivot: x, y are the lower-left corner's offset
    // from the pivot; width and height are the size in pixels.
    UiRect rect() const;
    // The element's rectangle on the screen.
    UiRect WorldRectInPixels() const;
    // Where the pivot is on the screen.
    Vec2 WorldPositionInPixels() const;
    // Moves the element (through anchoredPosition) so that its pivot lands on `position`.
    void SetWorldPositionInPixels(Vec2 position);

    // The rectangle this one is laid out in: the nearest ancestor's, or nullptr for the screen.
    RectTransform* parentRect() const;

private:
    UiRect ParentWorldRect() const;

    Vec2 anchoredPosition_ = Vec2::zero();
    Vec2 sizeDelta_ = {100.0f, 100.0f};
    Vec2 anchorMin_ = {0.5f, 0.5f};
    Vec2 anchorMax_ = {0.5f, 0.5f};
    Vec2 pivot_ = {0.5f, 0.5f};
};

}  // namespace orrin::platform
