#include "sim/StartCorner.h"

#include <vector>

namespace orrin::sim {

std::string StartChoice::Note(const Room& room) const {
    if (clear) {
        return "";
    }
    return "no corner of " + room.name +
           " lets the whole loop close (a door jamb stands near each); starting at corner " +
           std::to_string(corner) + ", " + std::to_string(cornersLost) + " corner" +
           (cornersLost == 1 ? "" : "s") + " short";
}

StartChoice StartCorner::Choose(const Room& room) {
    StartChoice best{0, false, -1};
    for (int corner = 0; corner < room.WallCount(); ++corner) {
        const int lost = CornersLost(room, corner);
        if (lost == 0) {
            return {corner, true, 0};
        }
        if (best.cornersLost < 0 || lost < best.cornersLost) {
            best = {corner, false, lost};
        }
    }
    return best;
}

int StartCorner::CornersLost(const Room& room, int corner) {
    const std::vector<ExpectedCorner> expected = room.ExpectedCorners(corner);
    const Vec2 first = expected.front().position;
    for (size_t i = kCornersBeforeClosing; i < expected.size(); ++i) {
        if (Vec2::Distance(expected[i].position, first) < kClosingDistance + kAimAllowance) {
            return static_cast<int>(expected.size() - i);
        }
    }
    return 0;
}

}  // namespace orrin::sim
