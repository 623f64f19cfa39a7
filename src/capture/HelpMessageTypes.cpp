/*
 * Gives each help type its fixed name as a string literal, which the caller must not free.
 */
#include "capture/HelpMessageTypes.h"

namespace orrin {

const char* ToString(HelpMessageTypes type) {
    switch (type) {
        case HelpMessageTypes::AIM_FEET:
            return "AIM_FEET";
        case HelpMessageTypes::MOVE_IN_CIRCLES:
            return "MOVE_IN_CIRCLES";
        case HelpMessageTypes::FIRST_CAPTURE:
            return "FIRST_CAPTURE";
        case HelpMessageTypes::WINDOORS:
            return "WINDOORS";
        case HelpMessageTypes::SET_HEIGHT:
            return "SET_HEIGHT";
        case HelpMessageTypes::LIDAR_PLANES:
            return "LIDAR_PLANES";
        case HelpMessageTypes::LIDAR_CORNERS:
            return "LIDAR_CORNERS";
        case HelpMessageTypes::LIDAR_WINDOORS:
            return "LIDAR_WINDOORS";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new type lacks its case.
    return "AIM_FEET";
}

}  // namespace orrin
