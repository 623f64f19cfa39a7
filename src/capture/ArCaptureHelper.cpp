#include "capture/ArCaptureHelper.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace orrin {

namespace {

// The thresholds are in double, so the aim analysis runs in double too: a float computation
// may land an aim that is 0.1 m off a line a hair inside the 0.1 m tolerance.
struct Vec3d {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

Vec3d ToDouble(platform::Vec3 v) {
    return {v.x, v.y, v.z};
}
platform::Vec3 ToFloat(Vec3d v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}
Vec3d operator+(Vec3d a, Vec3d b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec3d operator-(Vec3d a, Vec3d b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec3d operator*(Vec3d v, double s) {
    return {v.x * s, v.y * s, v.z * s};
}
double Dot(Vec3d a, Vec3d b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3d Cross(Vec3d a, Vec3d b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Length(Vec3d v) {
    return std::sqrt(Dot(v, v));
}
// Same cut-off as the float vectors: shorter than 1e-5 has no trustworthy direction.
Vec3d Unit(Vec3d v) {
    const double length = Length(v);
    return length > 1e-5 ? v * (1.0 / length) : Vec3d{};
}

constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr double kRadToDeg = 180.0 / std::numbers::pi;

// Previous walls shorter than this give no reliable direction to snap to, metres.
constexpr double kMinPreviousWallSize = 0.3;
// How far the turn axis may lean from the vertical, as 1 − |axis · up| (about 26°): beyond it
// the two walls are at clearly different heights and not worth snapping.
constexpr double kMaxTurnAxisTilt = 0.1;
// A polygon smaller than this is no room yet, m².
constexpr double kMinAreaToClose = 1.0;
// A closing edge meeting its neighbours at a sharper angle than this is probably not meant.
constexpr double kMinClosingAngleDeg = 75.0;
// Aiming this near the first corner (0.2 m, squared) allows closing whatever the shape.
constexpr double kMaxSqrDistanceToFirstCorner = 0.04;

// The aim as seen from the last corner, with the turn from the previous wall towards it.
struct AimGeometry {
    Vec3d lastCorner;
    Vec3d aim;
    Vec3d previousWall;   // from the last corner back to the one before
    Vec3d potentialWall;  // from the last corner to the aim
    Vec3d turnAxis;       // zero when the aim runs exactly along the previous wall
    double turnAngleDeg = 0.0;
    Vec3d vertical;
};

// The shortest turn from the previous wall to the aim. Opposite walls have no single such
// turn; a half turn about the vertical (as near to it as the wall allows) serves.
Vec3d TurnAxis(Vec3d previousWall, Vec3d potentialWall, Vec3d vertical) {
    const Vec3d axis = Unit(Cross(previousWall, potentialWall));
    if (Length(axis) > 0.0 || Dot(previousWall, potentialWall) >= 0.0) {
        return axis;
    }
    const Vec3d along = Unit(previousWall);
    return Unit(vertical - along * Dot(vertical, along));
}

AimGeometry MakeAimGeometry(platform::Vec3 lastLastCorner, platform::Vec3 lastCorner,
                            platform::Vec3 aimPosition, platform::Vec3 vertical) {
    AimGeometry geometry;
    geometry.lastCorner = ToDouble(lastCorner);
    geometry.aim = ToDouble(aimPosition);
    geometry.previousWall = ToDouble(lastLastCorner) - geometry.lastCorner;
    geometry.potentialWall = geometry.aim - geometry.lastCorner;
    geometry.vertical = ToDouble(vertical);
    geometry.turnAxis = TurnAxis(geometry.previousWall, geometry.potentialWall, geometry.vertical);
    geometry.turnAngleDeg = std::atan2(Length(Cross(geometry.previousWall, geometry.potentialWall)),
                                       Dot(geometry.previousWall, geometry.potentialWall)) *
                            kRadToDeg;
    return geometry;
}

// Short walls and turns about a leaning axis are left alone.
bool IsWorthAnalysing(const AimGeometry& geometry) {
    if (Length(geometry.previousWall) < kMinPreviousWallSize ||
        Length(geometry.potentialWall) < ArCaptureHelper::MIN_WALL_SIZE_TO_SNAP) {
        return false;
    }
    return 1.0 - std::abs(Dot(geometry.turnAxis, geometry.vertical)) < kMaxTurnAxisTilt;
}

// The previous wall's direction turned by `angleDeg` about the (unit or zero) axis.
Vec3d TurnedDirection(Vec3d previousWall, Vec3d axis, double angleDeg) {
    const Vec3d along = Unit(previousWall);
    const double angle = angleDeg * kDegToRad;
    const double cosine = std::cos(angle);
    return along * cosine + Cross(axis, along) * std::sin(angle) +
           axis * (Dot(axis, along) * (1.0 - cosine));
}

// The aim at its own distance from the last corner, moved onto the direction.
Vec3d OntoDirection(const AimGeometry& geometry, Vec3d direction) {
    return geometry.lastCorner + direction * Length(geometry.potentialWall);
}

// Signed horizontal distance of the aim from the vertical plane through the last corner that
// holds the candidate direction; `adjusted` gets the aim moved onto that direction.
double DistanceToCandidate(const AimGeometry& geometry, double angleDeg, Vec3d& adjusted) {
    const Vec3d direction = TurnedDirection(geometry.previousWall, geometry.turnAxis, angleDeg);
    adjusted = OntoDirection(geometry, direction);
    const Vec3d normal = Unit(Cross(direction, geometry.vertical));
    return Dot(normal, geometry.aim - geometry.lastCorner);
}

void Snap(LastCornerInfo& info, Vec3d adjusted) {
    info.adjustedAimPosition = ToFloat(adjusted);
    info.isSnapped = true;
}

// Each test returns whether the aim is close to its line, which ends the analysis.
bool TestRightAngle(const AimGeometry& geometry, LastCornerInfo& info) {
    Vec3d adjusted;
    const double distance = std::abs(DistanceToCandidate(geometry, 90.0, adjusted));
    if (distance >= ArCaptureHelper::CLOSE_TO_THRESHOLD) {
        return false;
    }
    if (distance < ArCaptureHelper::SNAP_TO_THRESHOLD) {
        Snap(info, adjusted);
    } else {
        info.isCloseTo90DegreeAngle = true;
    }
    return true;
}

bool TestStraightLine(const AimGeometry& geometry, LastCornerInfo& info) {
    Vec3d backAlongWall;
    const double distance = std::abs(DistanceToCandidate(geometry, 0.0, backAlongWall));
    if (distance >= ArCaptureHelper::CLOSE_TO_THRESHOLD) {
        return false;
    }
    // Kept when snapped: the caller still shows the aim as on the previous wall's line.
    info.isCloseToFlatAngle = true;
    if (distance < ArCaptureHelper::SNAP_TO_THRESHOLD) {
        const bool continuesWall = geometry.turnAngleDeg > 90.0;
        const Vec3d onward = OntoDirection(
            geometry, TurnedDirection(geometry.previousWall, geometry.turnAxis, 180.0));
        Snap(info, continuesWall ? onward : backAlongWall);
    }
    return true;
}

bool TestDiagonal(const AimGeometry& geometry, double angleDeg, LastCornerInfo& info) {
    Vec3d adjusted;
    const double distance = std::abs(DistanceToCandidate(geometry, angleDeg, adjusted));
    if (distance >= ArCaptureHelper::CLOSE_TO_THRESHOLD) {
        return false;
    }
    if (distance < ArCaptureHelper::SNAP_TO_THRESHOLD) {
        Snap(info, adjusted);
    } else {
        info.isCloseTo45DegreeAngle = true;
    }
    return true;
}

// Shoelace formula on x and z over any sequence of positions.
template <class PositionAt>
double ShoelaceArea(std::size_t count, PositionAt positionAt) {
    double sum = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const Vec3d current = ToDouble(positionAt(i));
        const Vec3d next = ToDouble(positionAt((i + 1) % count));
        sum += current.x * next.z - current.z * next.x;
    }
    return sum * 0.5;
}

// The unsigned angle between the two walls meeting at corner `index` of the closed polygon,
// in [0°, 180°].
double VertexAngleDeg(std::span<const CornerShapePoint> corners, std::size_t index) {
    const std::size_t count = corners.size();
    const Vec3d corner = ToDouble(corners[index].position);
    const Vec3d toPrevious = Unit(ToDouble(corners[(index + count - 1) % count].position) - corner);
    const Vec3d toNext = Unit(ToDouble(corners[(index + 1) % count].position) - corner);
    // Rounding may push the sine a hair past 1, where asin has no answer.
    const double sine = std::clamp(Cross(toPrevious, toNext).y, -1.0, 1.0);
    const double opening = std::abs(std::asin(sine)) * kRadToDeg;
    return Dot(toPrevious, toNext) >= 0.0 ? opening : 180.0 - opening;
}

}  // namespace

void ArCaptureHelper::ResetLastCornerInfo() {
    lastCornerInfo = {};
}

void ArCaptureHelper::ComputeLastCornerInfo(platform::Vec3 lastLastCorner,
                                            platform::Vec3 lastCorner, platform::Vec3 aimPosition) {
    ResetLastCornerInfo();
    const AimGeometry geometry =
        MakeAimGeometry(lastLastCorner, lastCorner, aimPosition, rendererAxis);
    if (!IsWorthAnalysing(geometry)) {
        return;
    }
    if (TestRightAngle(geometry, lastCornerInfo) || TestStraightLine(geometry, lastCornerInfo) ||
        TestDiagonal(geometry, 45.0, lastCornerInfo)) {
        return;
    }
    TestDiagonal(geometry, 135.0, lastCornerInfo);
}

void ArCaptureHelper::UpdateTransientRoomData(std::span<const CornerShapePoint> listCorners) {
    ComputeCoverAngleInfo(listCorners);
}

bool ArCaptureHelper::CanCloseRoom(std::span<const CornerShapePoint> listCorners,
                                   std::optional<platform::Vec3> aimPosition) const {
    if (listCorners.size() < 3) {
        return false;
    }
    if (!coverAngleInfo.isComputed || !aimPosition) {
        return ShapeAllowsClosing();
    }
    const Vec3d fromFirstCorner =
        ToDouble(*aimPosition) - ToDouble(coverAngleInfo.firstCornerPosition);
    const bool aimsAtFirstCorner =
        Dot(fromFirstCorner, fromFirstCorner) < kMaxSqrDistanceToFirstCorner;
    return ShapeAllowsClosing() || aimsAtFirstCorner;
}

bool ArCaptureHelper::IsCornerToCloseRoom(std::span<const CornerShapePoint> listCorners,
                                          platform::Vec3 newCornerPosition) const {
    if (listCorners.size() < 3) {
        return false;
    }
    const double distance =
        Length(ToDouble(newCornerPosition) - ToDouble(listCorners.front().position));
    return distance < DISTANCE_TO_CORNER_TO_CLOSE;
}

double ArCaptureHelper::GetSignedArea(std::span<const platform::Vec3> shape) {
    return ShoelaceArea(shape.size(), [shape](std::size_t i) { return shape[i]; });
}

double ArCaptureHelper::GetDistanceToPlane(float angle, platform::Vec3 lastCorner,
                                           platform::Vec3 previousWall,
                                           platform::Vec3 potentialWall,
                                           platform::Vec3& potentialAdjusted,
                                           platform::Vec3 lastCornerToPotentialWallRotationAxis,
                                           platform::Vec3 aimPosition) const {
    AimGeometry geometry;
    geometry.lastCorner = ToDouble(lastCorner);
    geometry.aim = ToDouble(aimPosition);
    geometry.previousWall = ToDouble(previousWall);
    geometry.potentialWall = ToDouble(potentialWall);
    geometry.turnAxis = Unit(ToDouble(lastCornerToPotentialWallRotationAxis));
    geometry.vertical = ToDouble(rendererAxis);
    Vec3d adjusted;
    const double distance = DistanceToCandidate(geometry, angle, adjusted);
    potentialAdjusted = ToFloat(adjusted);
    return distance;
}

void ArCaptureHelper::ComputeCoverAngleInfo(std::span<const CornerShapePoint> corners) {
    if (corners.size() < 4) {
        return;
    }
    coverAngleInfo.firstCornerPosition = corners.front().position;
    coverAngleInfo.signedArea =
        ShoelaceArea(corners.size(), [corners](std::size_t i) { return corners[i].position; });
    coverAngleInfo.firstAngleDeg =
        std::min(VertexAngleDeg(corners, 0), VertexAngleDeg(corners, corners.size() - 1));
    coverAngleInfo.isLastCornerDoorBeginning = corners.back().isStartingDoor;
    coverAngleInfo.isComputed = true;
}

bool ArCaptureHelper::ShapeAllowsClosing() const {
    return !coverAngleInfo.isLastCornerDoorBeginning &&
           std::abs(coverAngleInfo.signedArea) > kMinAreaToClose &&
           coverAngleInfo.firstAngleDeg > kMinClosingAngleDeg;
}

}  // namespace orrin
