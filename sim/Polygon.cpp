/*
 * Answers geometric questions about closed floor polygons, such as containment, self-crossing and
 * whether a straight path stays clear of the edges. Two primitives carry the work: a tolerant
 * orientation sign and the distance from a point to a segment. Contact is judged by distance, so
 * things closer than kTouch count as touching even when the signs show no crossing. No state is
 * kept, and point i + 1 is taken modulo the point count so that the last edge closes the loop.
 */
#include "sim/Polygon.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orrin::sim {

namespace {

// Points closer than this count as touching: a tenth of a millimetre, far below any room detail.
constexpr double kTouch = 1e-4;

// Gives the side of the line a-b on which c lies, as 1 or -1, and 0 when collinear. The tolerance
// grows with the lengths: two 10 m arms allow a cross product of 1e-10, while short arms keep
// 1e-12.
int Orientation(Vec2 a, Vec2 b, Vec2 c) {
    const double cross = Vec2::Cross(b - a, c - a);
    const double scale = std::max(1.0, (b - a).Length() * (c - a).Length());
    if (std::fabs(cross) <= 1e-12 * scale) {
        return 0;
    }
    return cross > 0.0 ? 1 : -1;
}

}  // namespace

double Polygon::SignedArea(const std::vector<Vec2>& points) {
    double sum = 0.0;
    const size_t n = points.size();
    // An empty list skips the loop and gives 0; with two points the second term cancels the first.
    for (size_t i = 0; i < n; ++i) {
        sum += Vec2::Cross(points[i], points[(i + 1) % n]);
    }
    return 0.5 * sum;
}

bool Polygon::Contains(const std::vector<Vec2>& points, Vec2 p) {
    if (points.size() < 3 || DistanceToEdges(points, p) < kTouch) {
        return false;
    }
    // Even-odd rule with a ray towards +x.
    bool inside = false;
    const size_t n = points.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vec2 a = points[i];
        const Vec2 b = points[j];
        // Counts an edge only if exactly one end lies strictly above p. A corner level with the
        // ray is thus not counted twice in a plain crossing, and horizontal edges are skipped, so
        // the division below never meets a zero.
        if ((a.z > p.z) != (b.z > p.z)) {
            const double x = a.x + (p.z - a.z) * (b.x - a.x) / (b.z - a.z);
            if (p.x < x) {
                inside = !inside;
            }
        }
    }
    return inside;
}

double Polygon::DistanceToEdges(const std::vector<Vec2>& points, Vec2 p) {
    // Stays infinite for an empty list.
    double best = std::numeric_limits<double>::infinity();
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        best = std::min(best, DistanceToSegment(p, points[i], points[(i + 1) % n]));
    }
    return best;
}

std::optional<std::pair<int, int>> Polygon::FirstCrossing(const std::vector<Vec2>& points) {
    const int n = static_cast<int>(points.size());
    auto start = [&](int i) { return points[static_cast<size_t>(i)]; };
    auto end = [&](int i) { return points[static_cast<size_t>((i + 1) % n)]; };
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            const bool neighbours = j == i + 1 || (i == 0 && j == n - 1);
            if (!neighbours) {
                if (SegmentsTouch(start(i), end(i), start(j), end(j))) {
                    return std::make_pair(i, j);
                }
                continue;
            }
            // Neighbours share a corner; they only fault when one runs back along the other.
            const int first = (j == i + 1) ? i : j;
            const int second = (j == i + 1) ? j : i;
            // For the pair 0 and n - 1 the closing edge leads: with n = 4, first is 3 and second
            // is 0, so the shared corner is point 0.
            const Vec2 corner = end(first);
            const Vec2 back = start(first) - corner;
            const Vec2 ahead = end(second) - corner;
            // A positive dot product means both edges leave the corner the same way; a straight
            // continuation gives a negative one and is allowed.
            if (Orientation(corner, start(first), end(second)) == 0 && Vec2::Dot(back, ahead) > 0) {
                return std::make_pair(i, j);
            }
        }
    }
    return std::nullopt;
}

bool Polygon::SegmentInside(const std::vector<Vec2>& points, Vec2 a, Vec2 b, double clearance) {
    // Without this test a segment wholly outside would pass, since it touches no edge.
    if (!Contains(points, a) || !Contains(points, b)) {
        return false;
    }
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2 c = points[i];
        const Vec2 d = points[(i + 1) % n];
        if (SegmentsTouch(a, b, c, d)) {
            return false;
        }
        // Two segments that do not cross are closest at one of the four end points.
        const double gap = std::min({DistanceToSegment(a, c, d), DistanceToSegment(b, c, d),
                                     DistanceToSegment(c, a, b), DistanceToSegment(d, a, b)});
        if (gap < clearance) {
            return false;
        }
    }
    return true;
}

double Polygon::DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const double lengthSquared = Vec2::Dot(ab, ab);
    // Clamping keeps the nearest point between a and b; a segment of zero length uses t = 0, the
    // point a.
    const double t =
        lengthSquared > 0.0 ? std::clamp(Vec2::Dot(p - a, ab) / lengthSquared, 0.0, 1.0) : 0.0;
    return Vec2::Distance(p, a + ab * t);
}

bool Polygon::SegmentsTouch(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const int o1 = Orientation(a, b, c);
    const int o2 = Orientation(a, b, d);
    const int o3 = Orientation(c, d, a);
    const int o4 = Orientation(c, d, b);
    // A zero sign makes a product 0, so touching cases fall through to the distances below.
    if (o1 * o2 < 0 && o3 * o4 < 0) {
        return true;  // a proper crossing
    }
    // Collinear or end points on the other segment.
    return DistanceToSegment(c, a, b) < kTouch || DistanceToSegment(d, a, b) < kTouch ||
           DistanceToSegment(a, c, d) < kTouch || DistanceToSegment(b, c, d) < kTouch;
}

}  // namespace orrin::sim
