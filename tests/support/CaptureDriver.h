#pragma once

#include <string>
#include <utility>
#include <vector>

#include "api/Module.h"
#include "orrin/orrin.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "support/CaptureView.h"
#include "support/TestHost.h"
#include "support/UiView.h"

namespace orrin::testing {

// Drives the AR capture scene through the C interface the way a host and a user would: it
// opens the scene, feeds planes and camera poses, aims the screen centre at floor points and
// reads the capture back through inspection. Calls into the module's own objects go through
// Inside(), which enters the module as every C call does.
class CaptureDriver {
public:
    explicit CaptureDriver(TestHost& host) : host_(host) {}

    // Loads the AR capture scene (the host's first message) and runs one frame.
    void OpenArCapture();

    static orrin_plane Plane(uint64_t id, platform::Vec3 center, float width, float length,
                             orrin_plane_alignment alignment = ORRIN_PLANE_ALIGNMENT_HORIZONTAL_UP);
    int32_t AddPlanes(const std::vector<orrin_plane>& planes);
    int32_t UpdatePlanes(const std::vector<orrin_plane>& planes);
    // Adds a 4 m × 4 m floor at `y` and runs a frame, so the capture starts; then closes the
    // corner step's introduction when one shows, unless told to leave it.
    void AddFloor(float y = kFloorY, uint64_t id = 1);
    void LeaveIntroductionsOpen() { closesIntroductions_ = false; }

    void SetCamera(platform::Vec3 position, platform::Quat rotation);
    // Puts the camera at `height`, `back` metres behind `target` along z, looking at it: the
    // screen centre then aims at `target`.
    void AimAt(platform::Vec3 target, float height = 0.0f, float back = 1.0f);
    // Looks straight down at the floor point (x, z) and runs a frame so the aim follows.
    void AimAtFloor(float x, float z);
    // Aims at (x, z) and adds a corner there as the corner step does; false when nothing was
    // added.
    bool AddCornerAt(float x, float z, bool isDoor = false);
    // Adds a corner at exactly (x, floor, z), as the depth-sensor step does, without the
    // rounding that aiming through the camera brings.
    void AddCornerExactly(float x, float z, bool isDoor = false);

    void Frames(int count, float delta = 1.0f / 60.0f) { host_.Frames(count, delta); }

    // The "capture" snapshot, read; a test fails when the AR capture is not open.
    CaptureView Capture();
    // Its text, for comparing two moments whole.
    std::string CaptureText();
    // The "ui" snapshot, read.
    UiView Ui();

    template <class F>
    decltype(auto) Inside(F&& work) {
        api::Module::Entry entry(host_.module()->module);
        return std::forward<F>(work)();
    }

    static constexpr float kFloorY = -1.2f;

private:
    TestHost& host_;
    bool closesIntroductions_ = true;
};

}  // namespace orrin::testing
