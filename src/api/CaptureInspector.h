#pragma once

namespace orrin::platform {
class JsonWriter;
class Player;
}  // namespace orrin::platform

namespace orrin::api {

// The AR capture as a host that draws natively, a tool or a test sees it: the step, the corners
// and walls, the aim, whether the room may be closed, the floor, the undo button's opacity and
// the last help the module asked the host for. Null outside the AR capture scene.
class CaptureInspector {
public:
    static void Write(platform::Player& player, platform::JsonWriter& out);
};

}  // namespace orrin::api
