#pragma once

#include <string>

#include "sim/Room.h"

namespace orrin::sim {

// Where the user begins the loop, as a room corner's index.
struct StartChoice {
    int corner = 0;
    // The whole loop can be marked and closed from this corner.
    bool clear = true;
    // Otherwise, how many expected corners the capture misses from it.
    int cornersLost = 0;

    // Why the start is not clear, for a reader; empty when it is.
    std::string Note(const Room& room) const;
};

// The simulated user's choice of the first corner. The capture closes the loop as soon as a new
// corner lands near the first one, so a door jamb close to the first corner would close the room
// early and lose the corners after it. A person starts elsewhere: the first corner from which
// every later corner keeps clear of it, or, when there is none, the one that loses the fewest.
class StartCorner {
public:
    static StartChoice Choose(const Room& room);
    // The expected corners lost when the loop starts at room corner `corner`.
    static int CornersLost(const Room& room, int corner);

    // The module's capture helper closes the loop on a new corner nearer than this to the first
    // one, once three corners are placed (ArCaptureHelper::DISTANCE_TO_CORNER_TO_CLOSE).
    static constexpr double kClosingDistance = 0.15;
    static constexpr int kCornersBeforeClosing = 3;
    // The user's aim may land this far off a corner, at the first corner and at the later one.
    static constexpr double kAimAllowance = 0.03;
};

}  // namespace orrin::sim
