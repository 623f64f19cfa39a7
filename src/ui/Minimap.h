#pragma once

#include <vector>

#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPolyline.h"

namespace orrin {

class ArManager;

// A small plan of the room in a corner of the capture screen: the placed corners joined in
// placing order, each wall from the third corner on squared to 5° steps, scaled to fit the
// drawing area, and a marker of the camera's position and heading. It shows from three corners
// on, and only reads the AR controller.
class Minimap : public platform::Component {
public:
    static constexpr int MIN_CORNERS_TO_DRAW = 3;

    // Set in the scene.
    platform::Ref<platform::CanvasGroup> Canvas;
    platform::Ref<platform::RectTransform> Content;
    platform::Ref<platform::RectTransform> CameraPositionImage;
    platform::Ref<platform::RectTransform> CameraAngleImage;
    platform::Ref<platform::UiPolyline> LineRenderer;
    platform::Ref<orrin::ArManager> ArManager;
    float UpdateIntervalInSeconds = 0.1f;
    // Pixels kept clear on every side of the drawing area.
    float Margins = 0.0f;

    // Places the camera marker in the drawing area for the given extents of the corners.
    void UpdateCameraPosition(float minX, float minZ, float differenceX, float differenceZ);
    // A debug control: the points computed at the next redraw go to the development log.
    void OnDebugLogsClick();

    float timeBeforeUpdate = 0.0f;
    bool shouldLogPoints = false;

protected:
    void Awake() override;
    void Update() override;

private:
    // The smallest extent the map covers on each axis, metres.
    static constexpr float MIN_MAP_SIZE = 5.0f;
    // The rounding of the walls' angles on the map, degrees.
    static constexpr float ROUNDING_ANGLE = 5.0f;

    void Redraw(float minX, float minZ, float differenceX, float differenceZ);
    // Where a floor point (x, z) lands in the drawing area `area` (its width and height).
    platform::Vec2 MapPoint(float x, float z, float minX, float minZ, float differenceX,
                            float differenceZ, platform::Vec2 area) const;
    void LogPoints(float minX, float minZ, float differenceX, float differenceZ) const;

    // Whether the corners, the drawing area and the margins are those of the plan on show.
    bool IsPlanDrawn(platform::Vec2 area) const;

    // The corners' positions, read every frame into the same buffer and squared in place.
    std::vector<platform::Vec3> positions_;
    // What the plan on show was drawn from: the corners before squaring, the area, the margins.
    // Squaring costs a few trigonometric calls a corner, and the corners stand still most of the
    // time, so an unchanged plan is not worked out again.
    std::vector<platform::Vec3> drawnFrom_;
    platform::Vec2 drawnArea_;
    float drawnMargins_ = 0.0f;
    bool unwired_ = false;
};

}  // namespace orrin
