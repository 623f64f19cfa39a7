#pragma once

namespace orrin::sim {

// A point or direction on the floor: x to the right, z forward, metres. Seen from above with
// z pointing up the page, x runs to the right, so counter-clockwise has its usual sense.
struct Vec2 {
    double x = 0.0;
    double z = 0.0;

    Vec2 operator+(Vec2 other) const;
    Vec2 operator-(Vec2 other) const;
    Vec2 operator*(double factor) const;
    bool operator==(const Vec2&) const = default;

    double Length() const;
    Vec2 Normalized() const;
    // The direction turned a quarter to the left (counter-clockwise seen from above).
    Vec2 Left() const;

    static double Dot(Vec2 a, Vec2 b);
    // The z component of the 3D cross product of (a.x, a.z, 0) and (b.x, b.z, 0): above 0 when b
    // lies counter-clockwise of a.
    static double Cross(Vec2 a, Vec2 b);
    static double Distance(Vec2 a, Vec2 b);
};

}  // namespace orrin::sim
