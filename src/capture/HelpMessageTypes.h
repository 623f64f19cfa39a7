#pragma once

namespace orrin {

// The help a step asks the host to show; its name is what goes to the host.
enum class HelpMessageTypes {
    AIM_FEET = 0,
    MOVE_IN_CIRCLES = 1,
    FIRST_CAPTURE = 2,
    WINDOORS = 3,
    SET_HEIGHT = 4,
    LIDAR_PLANES = 5,
    LIDAR_CORNERS = 6,
    LIDAR_WINDOORS = 7,
};

const char* ToString(HelpMessageTypes type);

}  // namespace orrin
