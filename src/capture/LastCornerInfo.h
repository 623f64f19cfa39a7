#pragma once

#include "platform/math/Vec3.h"

namespace orrin {

// What the analysis of this frame's aim found: which candidate wall line the aim is near and,
// when it is near enough, where the aim goes instead. Cleared to all false and zero.
struct LastCornerInfo {
    // The aim moved onto the candidate line at its own distance from the last corner; only
    // meaningful while isSnapped.
    platform::Vec3 adjustedAimPosition = platform::Vec3::zero();
    // Near the right angle to the previous wall, but not snapped.
    bool isCloseTo90DegreeAngle = false;
    // Near the previous wall's own line, ahead or back along it; kept when snapped.
    bool isCloseToFlatAngle = false;
    // Near one of the two diagonals (45° or 135° to the previous wall), but not snapped.
    bool isCloseTo45DegreeAngle = false;
    // adjustedAimPosition replaces the raw aim.
    bool isSnapped = false;
};

}  // namespace orrin
