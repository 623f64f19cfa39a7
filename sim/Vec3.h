#pragma once

namespace orrin::sim {

// A point or direction in the module's world: left-handed, y up, z forward, x right, metres.
struct Vec3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    Vec3 operator+(Vec3 other) const;
    Vec3 operator-(Vec3 other) const;
    Vec3 operator*(double factor) const;
    bool operator==(const Vec3&) const = default;

    double Length() const;
    // The length of the part along the floor (x and z).
    double HorizontalLength() const;
};

}  // namespace orrin::sim
