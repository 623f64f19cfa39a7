#pragma once

#include <string>
#include <string_view>

namespace orrin::sim {

enum class FramesBackground { Room, None };

// What --frames asks for.
struct FrameOptions {
    std::string dir;
    int every = 30;  // frames between two periodic pictures
    FramesBackground background = FramesBackground::Room;
    double scale = 1.0;  // of the pictures against the screen
    std::string spritesDir;
};

// "room" or "none"; false for anything else.
inline bool ParseFramesBackground(std::string_view text, FramesBackground& background) {
    if (text == "room") {
        background = FramesBackground::Room;
    } else if (text == "none") {
        background = FramesBackground::None;
    } else {
        return false;
    }
    return true;
}

}  // namespace orrin::sim
