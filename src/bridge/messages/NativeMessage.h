#pragma once

#include <cstdint>
#include <string>

namespace orrin {

// The base of every typed message from the host: who sent it when, and what it is.
struct NativeMessage {
    static constexpr int32_t TYPE_TRANSLATIONS = 0;
    static constexpr int32_t TYPE_WINDOOR_DETECTION = 1;
    static constexpr int32_t TYPE_WINDOOR_SYMBOL_CHANGED = 2;
    static constexpr int32_t TYPE_USE_IMPERIAL = 3;
    static constexpr int32_t TYPE_HELP_CLOSED = 4;
    static constexpr int32_t TYPE_CORNER_DETECTION = 5;
    // Code 6 means one thing per capture scene.
    static constexpr int32_t TYPE_CONFIG_INIT = 6;
    static constexpr int32_t TYPE_SENSOR_CAMERA_POSITION = 6;
    static constexpr int32_t TYPE_SENSOR_CORNER_ADDED = 7;
    static constexpr int32_t TYPE_SENSOR_LIST_CORNERS = 8;
    static constexpr int32_t TYPE_SENSOR_CONFIG = 9;
    static constexpr int32_t TYPE_AR_CONFIG = 10;
    static constexpr int32_t TYPE_BOOTSTRAP_AR = 100;
    static constexpr int32_t TYPE_BOOTSTRAP_SENSOR = 101;

    std::string Id;          // chosen by the host; never read
    double Timestamp = 0.0;  // chosen by the host; never read
    int32_t Type = 0;
};

}  // namespace orrin
