#pragma once

#include <ostream>

namespace orrin::testing {

// A position, scale or direction of a snapshot ({"x","y","z"}), as the text gives it.
struct Vec3d {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    friend bool operator==(const Vec3d&, const Vec3d&) = default;
};

// A rotation of a snapshot ({"x","y","z","w"}).
struct Quatd {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double w = 1.0;
    friend bool operator==(const Quatd&, const Quatd&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const Vec3d& value) {
    return out << "(" << value.x << ", " << value.y << ", " << value.z << ")";
}

}  // namespace orrin::testing
