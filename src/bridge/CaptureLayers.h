#pragma once

namespace orrin::platform {
class Player;
}

namespace orrin {

// The layers the capture puts its objects on, so raycasts can pick walls, detected objects and
// corners, and AR planes apart. Layer 12 holds a wall while a detection request is out, so that
// raycasts can tell it from the other walls; it has no name because nothing asks for it by name.
class CaptureLayers {
public:
    static constexpr int kWallHeightPlane = 8;
    static constexpr int kDetectedObject = 9;
    static constexpr int kAiDetectedCorner = 10;
    static constexpr int kArWallPlane = 11;
    static constexpr int kWallUnderDetection = 12;
    static constexpr int kArPlane = 13;

    // Names the layers in the platform's table; a clash is one error line through the player.
    static void Register(platform::Player& player);
};

}  // namespace orrin
