#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "sim/CameraBackground.h"
#include "sim/Quat.h"
#include "sim/Room.h"
#include "sim/Vec3.h"

namespace orrin::sim {

// The picture the device's camera takes of the true room: the reference renderer's room
// (CameraBackground) painted into the luma plane of an NV21 image, back to front, flat grey by
// each polygon's colour in video range (16 to 235, as camera images come); the chroma stays
// neutral. The camera looks along its +z, y up, x right
// (the module's left-handed camera), with the principal point at the image's centre.
class CameraPicture {
public:
    explicit CameraPicture(const Room& room);

    // Paints what the camera at `eye` turned by `rotation` (the module's world) sees into the
    // `width` x `height` luma plane `luma` (one byte a pixel, rows `width` apart), `focal` in
    // the image's pixels.
    void Paint(Vec3 eye, Quat rotation, double focal, std::uint8_t* luma, int width, int height);

    static constexpr double kNear = 0.05;  // metres in front of the camera

    // The video-range grey of a colour (red, green, blue, alpha; 0 to 1).
    static std::uint8_t GreyOf(const std::array<float, 4>& color);

private:
    struct Point2 {
        double x = 0.0;
        double y = 0.0;
    };
    void Fill(std::uint8_t value, std::uint8_t* luma, int width, int height);

    CameraBackground room_;
    // Scratch, kept between pictures so a picture allocates nothing once they have grown.
    std::vector<Vec3> camera_;
    std::vector<Vec3> clipped_;
    std::vector<Point2> projected_;
    std::vector<double> crossings_;
};

}  // namespace orrin::sim
