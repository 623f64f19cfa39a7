#include "sim/ClassifiedPlaneTracker.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orrin::sim {

namespace {

constexpr std::uint64_t kIdStream = 8;
// Narrower than this, a noisy report keeps the edges apart.
constexpr double kNarrowest = 0.05;

// The convex hull, counter-clockwise seen from above (monotone chain).
std::vector<Vec2> ConvexHull(std::vector<Vec2> points) {
    std::sort(points.begin(), points.end(),
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
    std::vector<Vec2> hull(2 * points.size());
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && Vec2::Cross(hull[k - 1] - hull[k - 2], points[i] - hull[k - 2]) <= 0) {
            --k;
        }
        hull[k++] = points[i];
    }
    for (size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower &&
               Vec2::Cross(hull[k - 1] - hull[k - 2], points[i - 1] - hull[k - 2]) <= 0) {
            --k;
        }
        hull[k++] = points[i - 1];
    }
    hull.resize(k - 1);
    return hull;
}

orrin_pose PoseOf(Vec3 position, const Quat& rotation) {
    return {{static_cast<float>(position.x), static_cast<float>(position.y),
             static_cast<float>(position.z)},
            {static_cast<float>(rotation.x), static_cast<float>(rotation.y),
             static_cast<float>(rotation.z), static_cast<float>(rotation.w)}};
}

}  // namespace

ClassifiedPlaneTracker::ClassifiedPlaneTracker(const Room& room, Noise& noise,
                                               const SensorOptics& optics, std::uint64_t seed)
    : room_(room),
      noise_(noise),
      caster_(room),
      ids_(seed, kIdStream),
      floorError_(noise.FloorHeightError()),
      walls_(static_cast<size_t>(room.WallCount())),
      ceilingOutline_(ConvexHull(room.corners)) {
    for (int row = 0; row < kRaysDown; ++row) {
        for (int column = 0; column < kRaysAcross; ++column) {
            const double u = (column + 0.5) * SensorOptics::kWidth / kRaysAcross;
            const double v = (row + 0.5) * SensorOptics::kHeight / kRaysDown;
            const Vec3 direction = optics.Direction(u, v);
            rays_.push_back(direction * (1.0 / direction.Length()));
        }
    }
    added_.reserve(walls_.size() + 1);
    updated_.reserve(walls_.size());
    ceiling_.boundary.reserve(2 * ceilingOutline_.size());
}

void ClassifiedPlaneTracker::Look(Vec3 eye, const Quat& rotation) {
    static const double facingCosine = std::cos(kFacingDegrees * std::numbers::pi / 180.0);
    caster_.MoveTo(eye);
    for (const Vec3& ray : rays_) {
        const Vec3 direction = rotation.Rotate(ray);
        const RoomHit hit = caster_.Cast(direction);
        const double cosine =
            -(direction.x * hit.normal.x + direction.y * hit.normal.y + direction.z * hit.normal.z);
        if (hit.distance > kRange || cosine < facingCosine) {
            continue;
        }
        if (hit.surface == RoomSurface::Ceiling) {
            ceiling_.seen = true;
        } else if (hit.surface == RoomSurface::Wall) {
            WallTrack& wall = walls_[static_cast<size_t>(hit.index)];
            Extent& part = wall.seenPart;
            if (!wall.seen) {
                wall.seen = true;
                part = {hit.along, hit.along, hit.point.y, hit.point.y};
            }
            part.from = std::min(part.from, hit.along);
            part.to = std::max(part.to, hit.along);
            part.bottom = std::min(part.bottom, hit.point.y);
            part.top = std::max(part.top, hit.point.y);
        }
    }
}

bool ClassifiedPlaneTracker::Advance(double trackingSeconds, bool floorKnown) {
    added_.clear();
    updated_.clear();
    if (!floorKnown || (everReported_ && trackingSeconds - lastReport_ < kReportSeconds)) {
        return false;
    }
    for (size_t i = 0; i < walls_.size(); ++i) {
        WallTrack& wall = walls_[i];
        if (!Due(wall)) {
            continue;
        }
        const bool added = !wall.reported;
        FillWall(static_cast<int>(i), wall);
        (added ? added_ : updated_).push_back(wall.plane);
    }
    if (ceiling_.seen && !ceiling_.reported) {
        FillCeiling();
        added_.push_back(ceiling_.plane);
    }
    if (added_.empty() && updated_.empty()) {
        return false;
    }
    everReported_ = true;
    lastReport_ = trackingSeconds;
    return true;
}

int32_t ClassifiedPlaneTracker::Step(orrin_module* module, double trackingSeconds, bool floorKnown,
                                     Vec3 eye, const Quat& rotation) {
    Look(eye, rotation);
    if (!Advance(trackingSeconds, floorKnown)) {
        return ORRIN_OK;
    }
    ++reportCalls_;
    return orrin_ar_planes_changed(module, added_.data(), static_cast<int32_t>(added_.size()),
                                   updated_.data(), static_cast<int32_t>(updated_.size()), nullptr,
                                   0);
}

int ClassifiedPlaneTracker::wallsReported() const {
    return static_cast<int>(std::count_if(walls_.begin(), walls_.end(),
                                          [](const WallTrack& wall) { return wall.reported; }));
}

std::optional<orrin_plane> ClassifiedPlaneTracker::ReportedWall(int wall) const {
    if (wall < 0 || wall >= static_cast<int>(walls_.size()) ||
        !walls_[static_cast<size_t>(wall)].reported) {
        return std::nullopt;
    }
    return walls_[static_cast<size_t>(wall)].plane;
}

std::optional<orrin_plane> ClassifiedPlaneTracker::ReportedCeiling() const {
    return ceiling_.reported ? std::optional<orrin_plane>(ceiling_.plane) : std::nullopt;
}

bool ClassifiedPlaneTracker::Due(const WallTrack& wall) const {
    if (!wall.seen) {
        return false;
    }
    const Extent& seen = wall.seenPart;
    if (!wall.reported) {
        return seen.to - seen.from >= kMinWidth;
    }
    const Extent& last = wall.reportedPart;
    return last.from - seen.from >= kGrowth || seen.to - last.to >= kGrowth ||
           last.bottom - seen.bottom >= kGrowth || seen.top - last.top >= kGrowth;
}

void ClassifiedPlaneTracker::FillWall(int index, WallTrack& wall) {
    if (!wall.reported) {
        wall.reported = true;
        wall.id = NextId();
        wall.offset = noise_.PlaneOffset();
        wall.turn = noise_.PlaneAngle();
    }
    wall.reportedPart = wall.seenPart;
    Extent part = wall.seenPart;
    part.from += noise_.PlaneExtentError();
    part.to += noise_.PlaneExtentError();
    part.bottom += noise_.PlaneExtentError();
    part.top += noise_.PlaneExtentError();
    if (part.to - part.from < kNarrowest) {
        const double middle = (part.from + part.to) / 2;
        part.from = middle - kNarrowest / 2;
        part.to = middle + kNarrowest / 2;
    }
    if (part.top - part.bottom < kNarrowest) {
        const double middle = (part.bottom + part.top) / 2;
        part.bottom = middle - kNarrowest / 2;
        part.top = middle + kNarrowest / 2;
    }

    const Vec2 inward = room_.WallInward(index);
    const Vec2 centre = room_.PointOnWall(index, (part.from + part.to) / 2) + inward * wall.offset;
    Vec3 position = room_.ToWorld(centre, (part.bottom + part.top) / 2);
    position.y += floorError_;
    // Up turned to the wall's normal: first a quarter about x (up to forward), then about the
    // vertical to face into the room, which puts local x along the wall and local z down.
    const double facing = std::atan2(inward.x, inward.z) * 180.0 / std::numbers::pi + wall.turn;
    const Quat rotation =
        Quat::AngleAxis(facing, {0.0, 1.0, 0.0}) * Quat::AngleAxis(90.0, {1.0, 0.0, 0.0});

    const float halfWidth = static_cast<float>((part.to - part.from) / 2);
    const float halfHeight = static_cast<float>((part.top - part.bottom) / 2);
    wall.boundary = {-halfWidth, -halfHeight, halfWidth,  -halfHeight,
                     halfWidth,  halfHeight,  -halfWidth, halfHeight};
    orrin_plane& plane = wall.plane;
    plane = orrin_plane{};
    plane.id = wall.id;
    plane.pose = PoseOf(position, rotation);
    plane.size[0] = 2 * halfWidth;
    plane.size[1] = 2 * halfHeight;
    plane.alignment = ORRIN_PLANE_ALIGNMENT_VERTICAL;
    plane.classification = ORRIN_PLANE_CLASSIFICATION_WALL;
    plane.boundary = wall.boundary.data();
    plane.boundary_count = 4;
}

// Facing down: turned half round the forward axis, local x is the world's -x, local z its z.
void ClassifiedPlaneTracker::FillCeiling() {
    ceiling_.reported = true;
    Vec2 low = ceilingOutline_.front();
    Vec2 high = low;
    for (Vec2 corner : ceilingOutline_) {
        low = {std::min(low.x, corner.x), std::min(low.z, corner.z)};
        high = {std::max(high.x, corner.x), std::max(high.z, corner.z)};
    }
    const Vec2 centre = (low + high) * 0.5;
    Vec3 position = room_.ToWorld(centre, room_.height - noise_.PlaneOffset());
    position.y += floorError_;
    ceiling_.boundary.clear();
    for (Vec2 corner : ceilingOutline_) {
        ceiling_.boundary.push_back(static_cast<float>(centre.x - corner.x));
        ceiling_.boundary.push_back(static_cast<float>(corner.z - centre.z));
    }
    orrin_plane& plane = ceiling_.plane;
    plane = orrin_plane{};
    plane.id = NextId();
    plane.pose = PoseOf(position, Quat::AngleAxis(180.0, {0.0, 0.0, 1.0}));
    plane.size[0] = static_cast<float>(high.x - low.x);
    plane.size[1] = static_cast<float>(high.z - low.z);
    plane.alignment = ORRIN_PLANE_ALIGNMENT_HORIZONTAL_DOWN;
    plane.classification = ORRIN_PLANE_CLASSIFICATION_CEILING;
    plane.boundary = ceiling_.boundary.data();
    plane.boundary_count = static_cast<int32_t>(ceilingOutline_.size());
}

// The plane detector's identifiers have an odd low half; these an even one, numbered, so the two
// never meet and these never repeat.
orrin_trackable_id ClassifiedPlaneTracker::NextId() {
    orrin_trackable_id id{};
    id.high = ids_.NextUInt64();
    id.low = ++serial_ << 1;
    return id;
}

}  // namespace orrin::sim
