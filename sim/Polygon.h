#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "sim/Vec2.h"

namespace orrin::sim {

// Plane geometry on closed polygons of floor points (x, z), edge i running from point i to
// point i + 1 and the last edge back to the first point.
class Polygon {
public:
    // Half the shoelace sum: above 0 for a counter-clockwise polygon seen from above.
    static double SignedArea(const std::vector<Vec2>& points);
    // Whether p lies strictly inside (points on an edge count as outside).
    static bool Contains(const std::vector<Vec2>& points, Vec2 p);
    // The shortest distance from p to any edge.
    static double DistanceToEdges(const std::vector<Vec2>& points, Vec2 p);
    // The first pair of edges (i < j) that touch or cross although they are not neighbours, or
    // neighbours that fold back onto each other.
    static std::optional<std::pair<int, int>> FirstCrossing(const std::vector<Vec2>& points);
    // Whether the segment a-b stays inside, at least `clearance` from every edge.
    static bool SegmentInside(const std::vector<Vec2>& points, Vec2 a, Vec2 b, double clearance);

    static double DistanceToSegment(Vec2 p, Vec2 a, Vec2 b);
    // Whether the closed segments a-b and c-d share a point.
    static bool SegmentsTouch(Vec2 a, Vec2 b, Vec2 c, Vec2 d);
};

}  // namespace orrin::sim
