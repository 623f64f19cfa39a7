#include "sim/CornerRecogniser.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "sim/Polygon.h"

namespace orrin::sim {

namespace {

// The recogniser's own stream of the seed: drawing from it leaves the tracking's and the aim's
// noise as they were.
constexpr std::uint64_t kRecogniserStream = 4;

constexpr double kDegrees = 180.0 / std::numbers::pi;

// One corner in the report and the room corner it stands for (-1: made up).
struct Candidate {
    Vec3 corner;
    int roomCorner = -1;
};

double AngleBetween(Vec3 a, Vec3 b) {
    const double lengths = a.Length() * b.Length();
    if (!(lengths > 0.0)) {
        return 0.0;
    }
    const double cosine = (a.x * b.x + a.y * b.y + a.z * b.z) / lengths;
    return std::acos(std::clamp(cosine, -1.0, 1.0)) * kDegrees;
}

// Where the ray o + t d (t > 0) crosses the segment a-b on the floor: t and the fraction along
// the segment.
std::optional<std::pair<double, double>> RayCrossing(Vec2 o, Vec2 d, Vec2 a, Vec2 b) {
    const Vec2 edge = b - a;
    const double denominator = Vec2::Cross(d, edge);
    if (std::fabs(denominator) < 1e-12) {
        return std::nullopt;
    }
    const Vec2 toStart = a - o;
    const double t = Vec2::Cross(toStart, edge) / denominator;
    const double u = Vec2::Cross(toStart, d) / denominator;
    if (!(t > 0.0) || u < 0.0 || u > 1.0) {
        return std::nullopt;
    }
    return std::make_pair(t, u);
}

std::string_view OpeningText(OpeningKind kind) {
    switch (kind) {
        case OpeningKind::Door:
        case OpeningKind::DoubleDoor:
            return "door";
        case OpeningKind::Window:
            return "window";
        case OpeningKind::Outlet:
            return "outlet";
        case OpeningKind::Heater:
            return "heater";
    }
    return "wall";
}

}  // namespace

// The default level is a good recogniser on a good phone: a pixel or two of noise, one corner in
// ten missed, a made-up corner in one frame of twenty. High doubles and more. Jitter, like none,
// leaves the recogniser exact: its captures show the module's share beside the shake alone.
RecogniserNoise RecogniserNoise::Of(NoiseLevel level) {
    switch (level) {
        case NoiseLevel::None:
        case NoiseLevel::Jitter:
            return {};
        case NoiseLevel::Default:
            return {1.5, 0.1, 0.05};
        case NoiseLevel::High:
            return {4.0, 0.25, 0.15};
    }
    return {};
}

CornerRecogniser::CornerRecogniser(const Room& room, RecogniserNoise noise, std::uint64_t seed,
                                   ScreenMapping mapping, double latencySeconds)
    : room_(room),
      noise_(noise),
      random_(seed, kRecogniserStream),
      mapping_(mapping),
      latency_(latencySeconds) {}

double CornerRecogniser::Confidence(double distance, double offAxisDegrees) {
    const double near = std::clamp(1.0 - (distance - kFullDistance) / kFadeDistance, 0.0, 1.0);
    const double onAxis = 1.0 - 0.5 * std::clamp(offAxisDegrees / 90.0, 0.0, 1.0);
    return kBestConfidence * near * onAxis;
}

RecogniserReport CornerRecogniser::Recognise(const FrameCamera& camera) {
    RecogniserReport report;
    report.imageWidth = mapping_.imageWidth;
    report.imageHeight = mapping_.imageHeight;
    const Vec3 forward = camera.rotation.Rotate({0.0, 0.0, 1.0});
    std::vector<Candidate> found;
    for (int i = 0; i < room_.WallCount(); ++i) {
        const Vec3 world = room_.ToWorld(room_.corners[static_cast<size_t>(i)], 0.0);
        if (!ScreenProjection::ToFraction(camera, mapping_, world) || Hidden(camera.position, i)) {
            continue;
        }
        const Vec3 toCorner = world - camera.position;
        const double confidence = Confidence(toCorner.Length(), AngleBetween(forward, toCorner));
        if (confidence < kFaintest) {
            continue;
        }
        if (noise_.missRate > 0.0 && random_.Uniform() < noise_.missRate) {
            continue;
        }
        if (const std::optional<Vec2> seen = Noisy(camera, world)) {
            found.push_back({{seen->x, seen->z, confidence}, i});
        }
    }
    if (noise_.falsePositiveRate > 0.0 && random_.Uniform() < noise_.falsePositiveRate) {
        if (const std::optional<Vec3> madeUp = FalseCorner(camera)) {
            found.push_back({*madeUp, -1});
        }
    }
    std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        return a.corner.z > b.corner.z;
    });
    for (const Candidate& candidate : found) {
        report.corners.push_back(candidate.corner);
    }

    // Points on the floor lines of the best corner's two walls.
    if (!found.empty() && found.front().roomCorner >= 0) {
        const int corner = found.front().roomCorner;
        const int before = (corner + room_.WallCount() - 1) % room_.WallCount();
        const Vec2 at = room_.corners[static_cast<size_t>(corner)];
        const Vec2 along[] = {room_.WallDirection(corner), room_.WallDirection(before) * -1.0};
        const double reach[] = {std::min(kIntersectionReach, room_.WallLength(corner) / 2),
                                std::min(kIntersectionReach, room_.WallLength(before) / 2)};
        for (int side = 0; side < 2; ++side) {
            const Vec3 world = room_.ToWorld(at + along[side] * reach[side], 0.0);
            if (ScreenProjection::ToFraction(camera, mapping_, world)) {
                if (const std::optional<Vec2> seen = Noisy(camera, world)) {
                    report.intersections.push_back(*seen);
                }
            }
        }
    }
    report.classification = Classify(camera);
    return report;
}

void CornerRecogniser::OnFrame(double now, const FrameCamera& camera, int imageWidth,
                               int imageHeight) {
    ++framesSeen_;
    RecogniserReport report = Recognise(camera);
    report.imageWidth = imageWidth;
    report.imageHeight = imageHeight;
    pending_.push_back({now + latency_, report.Json()});
}

void CornerRecogniser::Turn(orrin_module* module, double now) {
    while (!pending_.empty() && pending_.front().due <= now) {
        const int32_t status =
            orrin_send_message(module, "ArNativeMessageReceiver", "OnNativeMessageReceived",
                               pending_.front().message.c_str());
        ++(status == ORRIN_OK ? reportsSent_ : reportsRefused_);
        pending_.pop_front();
    }
}

// A wall between the camera and the corner hides it; the corner's own two walls never do.
bool CornerRecogniser::Hidden(Vec3 cameraPosition, int corner) const {
    const Vec2 eye = room_.FromWorld(cameraPosition);
    const Vec2 at = room_.corners[static_cast<size_t>(corner)];
    const int before = (corner + room_.WallCount() - 1) % room_.WallCount();
    for (int wall = 0; wall < room_.WallCount(); ++wall) {
        if (wall != corner && wall != before &&
            Polygon::SegmentsTouch(eye, at, room_.WallStart(wall), room_.WallEnd(wall))) {
            return true;
        }
    }
    return false;
}

std::string CornerRecogniser::Classify(const FrameCamera& camera) const {
    const ScreenPixel centre{mapping_.screenWidth / 2.0, mapping_.screenHeight / 2.0};
    const Vec3 ray = ScreenProjection::RayThrough(camera, mapping_, centre);
    const double floorY = room_.ToWorld({}, 0.0).y;
    const double ceilingY = room_.ToWorld({}, room_.height).y;
    double nearest = std::numeric_limits<double>::infinity();
    std::string seen = "none";
    if (ray.y < 0.0) {
        nearest = (floorY - camera.position.y) / ray.y;
        seen = "floor";
    } else if (ray.y > 0.0) {
        nearest = (ceilingY - camera.position.y) / ray.y;
        seen = "ceil";
    }
    const Vec2 origin = room_.FromWorld(camera.position);
    const Vec2 direction{ray.x, ray.z};
    for (int wall = 0; wall < room_.WallCount(); ++wall) {
        const auto crossing =
            RayCrossing(origin, direction, room_.WallStart(wall), room_.WallEnd(wall));
        if (!crossing || crossing->first >= nearest) {
            continue;
        }
        nearest = crossing->first;
        const double along = crossing->second * room_.WallLength(wall);
        const double height = camera.position.y + ray.y * nearest - floorY;
        seen = along < kCornerReach || along > room_.WallLength(wall) - kCornerReach ? "corner"
                                                                                     : "wall";
        for (const Opening& opening : room_.openings) {
            if (opening.wall == wall && along >= opening.offset &&
                along <= opening.offset + opening.width && height >= opening.bottom &&
                height <= opening.top) {
                seen = OpeningText(opening.kind);
            }
        }
    }
    if (seen == "floor") {
        const Vec2 hit = room_.FromWorld(camera.position + ray * nearest);
        for (const Vec2& corner : room_.corners) {
            if (Vec2::Distance(hit, corner) < kCornerReach) {
                seen = "corner";
            }
        }
    }
    return seen;
}

// A corner on the bare floor in view, well away from every true one, and less sure than most.
std::optional<Vec3> CornerRecogniser::FalseCorner(const FrameCamera& camera) {
    const ScreenPixel pixel{random_.Uniform(0.0, mapping_.screenWidth),
                            random_.Uniform(0.4, 1.0) * mapping_.screenHeight};
    const double confidence = random_.Uniform(0.3, 0.6);
    const Vec3 ray = ScreenProjection::RayThrough(camera, mapping_, pixel);
    if (!(ray.y < 0.0)) {
        return std::nullopt;
    }
    const double floorY = room_.ToWorld({}, 0.0).y;
    const Vec2 hit =
        room_.FromWorld(camera.position + ray * ((floorY - camera.position.y) / ray.y));
    if (!Polygon::Contains(room_.corners, hit)) {
        return std::nullopt;
    }
    for (const Vec2& corner : room_.corners) {
        if (Vec2::Distance(hit, corner) < kFalseCornerClearance) {
            return std::nullopt;
        }
    }
    const Vec2 fraction = ScreenProjection::Fraction(mapping_, pixel);
    return Vec3{fraction.x, fraction.z, confidence};
}

// The screen fraction of a point as the recogniser finds it: off by the pixel noise, and
// dropped when the noise takes it off the screen.
std::optional<Vec2> CornerRecogniser::Noisy(const FrameCamera& camera, Vec3 world) {
    std::optional<ScreenPixel> pixel = ScreenProjection::ToPixel(camera, mapping_, world);
    if (!pixel) {
        return std::nullopt;
    }
    if (noise_.pixelSigma > 0.0) {
        pixel->x += random_.Normal(noise_.pixelSigma);
        pixel->yTop += random_.Normal(noise_.pixelSigma);
    }
    if (!ScreenProjection::OnScreen(mapping_, *pixel)) {
        return std::nullopt;
    }
    return ScreenProjection::Fraction(mapping_, *pixel);
}

}  // namespace orrin::sim
