#pragma once

#include <optional>
#include <span>

#include "capture/LastCornerInfo.h"
#include "platform/math/Vec3.h"

namespace orrin {

// What the room geometry needs of a placed corner: where it stands and whether a door gap
// starts there. Callers pass their corners in placing order.
struct CornerShapePoint {
    platform::Vec3 position;
    bool isStartingDoor = false;
};

// The plane geometry of corner capture, on plain positions: snapping of the aim to right angles,
// straight lines and diagonals of the previous wall, and whether the room may be closed.
class ArCaptureHelper {
public:
    // Distance from a candidate wall line within which the aim counts as close to it, metres.
    static constexpr double CLOSE_TO_THRESHOLD = 0.1;
    // Distance within which the aim is moved onto the candidate line, metres.
    static constexpr double SNAP_TO_THRESHOLD = 0.07;
    // Shortest aim distance from the last corner for which angles are analysed, metres.
    static constexpr double MIN_WALL_SIZE_TO_SNAP = 0.4;
    // A new corner nearer than this to the first one closes the room, metres.
    static constexpr double DISTANCE_TO_CORNER_TO_CLOSE = 0.15;

    // The result of the latest aim analysis; rewritten by every analysis and reset.
    const ::orrin::LastCornerInfo& LastCornerInfo() const { return lastCornerInfo; }

    void ResetLastCornerInfo();
    // Decides which candidate line the aim is near (right angle, then straight line, then 45°,
    // then 135°) and snaps it when near enough; the first line the aim is close to wins.
    void ComputeLastCornerInfo(platform::Vec3 lastLastCorner, platform::Vec3 lastCorner,
                               platform::Vec3 aimPosition);

    // Refreshes the summary of the placed corners. Runs every frame: reads the span in place.
    void UpdateTransientRoomData(std::span<const CornerShapePoint> listCorners);
    // With three corners or more: either the drawn polygon is large enough and does not close
    // on a sharp angle (and no door gap is open), or the aim is within 0.2 m of the first corner.
    // With no aim, only the polygon decides.
    bool CanCloseRoom(std::span<const CornerShapePoint> listCorners,
                      std::optional<platform::Vec3> aimPosition) const;
    // With three corners or more, a new corner nearer than DISTANCE_TO_CORNER_TO_CLOSE to the
    // first one closes the room instead of being added.
    bool IsCornerToCloseRoom(std::span<const CornerShapePoint> listCorners,
                             platform::Vec3 newCornerPosition) const;

    // Shoelace area of the polygon on x and z, m²; its sign gives the winding. 0 when empty.
    static double GetSignedArea(std::span<const platform::Vec3> shape);
    // Signed horizontal distance of the aim from the candidate wall line at `angle` degrees from
    // the previous wall, turned about the given axis towards the aim; `potentialAdjusted` gets
    // the aim moved onto that line at its own distance from the last corner.
    double GetDistanceToPlane(float angle, platform::Vec3 lastCorner, platform::Vec3 previousWall,
                              platform::Vec3 potentialWall, platform::Vec3& potentialAdjusted,
                              platform::Vec3 lastCornerToPotentialWallRotationAxis,
                              platform::Vec3 aimPosition) const;

private:
    // Summary of the placed corners that decides whether the room may be closed. Computed
    // only from four corners on and never reset, so going back to three keeps the last values.
    struct CoverAngleInfo {
        platform::Vec3 firstCornerPosition = platform::Vec3::zero();
        double signedArea = 0.0;
        // The smaller polygon angle at the two ends of the closing edge, degrees.
        double firstAngleDeg = 0.0;
        bool isLastCornerDoorBeginning = false;
        // Whether the fields above describe corners at all; a first corner may well stand at
        // the world origin, so the zero position cannot tell.
        bool isComputed = false;
    };

    void ComputeCoverAngleInfo(std::span<const CornerShapePoint> corners);
    bool ShapeAllowsClosing() const;

    ::orrin::LastCornerInfo lastCornerInfo;
    platform::Vec3 rendererAxis = platform::Vec3::up();
    CoverAngleInfo coverAngleInfo;
};

}  // namespace orrin
