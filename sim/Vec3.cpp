/*
 * Component-wise arithmetic by value, with one length over all three axes and one that ignores y:
 * (3, 7, 4) has a horizontal length of 5.
 */
#include "sim/Vec3.h"

#include <cmath>

namespace orrin::sim {

Vec3 Vec3::operator+(Vec3 other) const {
    return {x + other.x, y + other.y, z + other.z};
}

Vec3 Vec3::operator-(Vec3 other) const {
    return {x - other.x, y - other.y, z - other.z};
}

Vec3 Vec3::operator*(double factor) const {
    return {x * factor, y * factor, z * factor};
}

double Vec3::Length() const {
    return std::sqrt(x * x + y * y + z * z);
}

double Vec3::HorizontalLength() const {
    return std::hypot(x, z);
}

}  // namespace orrin::sim
