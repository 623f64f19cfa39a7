#pragma once

#include <string>
#include <vector>

#include "sim/Vec2.h"
#include "sim/Vec3.h"

namespace orrin::sim {

// The recogniser's answer for one corner frame, as the module reads it (message type 5):
// corners as screen fractions (x from the left, y from the bottom) with the confidence in z,
// best first; screen fractions of points on the walls' floor lines near the best corner; and
// the class of what the screen centre sees.
struct RecogniserReport {
    std::vector<Vec3> corners;
    std::vector<Vec2> intersections;
    std::string classification = "none";
    int imageWidth = 0;  // the analysed image, carried along
    int imageHeight = 0;

    // {"Type":5,"ListCorners":[…],"ListPointClouds":[],"ListCornerPointClouds":[],
    //  "ListCornerIntersections":[…],"OriginalImageWidth":…,"OriginalImageHeight":…,
    //  "ContextAwarenessClassification":"…"}
    std::string Json() const;
};

}  // namespace orrin::sim
