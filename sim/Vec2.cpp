/*
 * Plain arithmetic on floor vectors, by value; Distance is built on subtraction and Length.
 */
#include "sim/Vec2.h"

#include <cmath>

namespace orrin::sim {

Vec2 Vec2::operator+(Vec2 other) const {
    return {x + other.x, z + other.z};
}

Vec2 Vec2::operator-(Vec2 other) const {
    return {x - other.x, z - other.z};
}

Vec2 Vec2::operator*(double factor) const {
    return {x * factor, z * factor};
}

double Vec2::Length() const {
    return std::hypot(x, z);
}

Vec2 Vec2::Normalized() const {
    const double length = Length();
    // A zero vector stays zero instead of dividing by zero.
    return length > 0.0 ? Vec2{x / length, z / length} : Vec2{};
}

Vec2 Vec2::Left() const {
    // Forward (0, 1) gives (-1, 0), which is left.
    return {-z, x};
}

double Vec2::Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.z * b.z;
}

double Vec2::Cross(Vec2 a, Vec2 b) {
    return a.x * b.z - a.z * b.x;
}

double Vec2::Distance(Vec2 a, Vec2 b) {
    return (a - b).Length();
}

}  // namespace orrin::sim
