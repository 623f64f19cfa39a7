#pragma once

#include <span>
#include <string_view>

#include "ar/ArTypes.h"

namespace orrin::platform {
class Player;
}

namespace orrin::ar {

struct ArCaptureObjects;
class DeviceCameraManager;

// Where the host's AR data enters the AR layer. The C interface checks the values (finite
// numbers, image sizes, boundaries) and converts them to these types, then calls here on the
// main thread between frames. Each call reaches the AR objects of the loaded scene; a scene
// without an AR session drops it. Data is copied during the call where it must outlive it.
//
// The scene hands its AR objects over once, as it builds them (Attach), and the calls reach them
// through weak references: the host sends several of these every frame, and none of them looks
// through the scene. The references read as none once their objects are destroyed, so loading
// another scene leaves the feed with nothing until that scene attaches its own; an AR object
// whose object is inactive takes no feed.
class ArFeed {
public:
    // The AR capture scene's objects; replaces what an earlier scene attached.
    static void Attach(platform::Player& player, const ArCaptureObjects& objects);
    // The sensor capture scene's device cameras.
    static void Attach(platform::Player& player, DeviceCameraManager& deviceCameras);

    static void CameraPose(platform::Player& player, const platform::Pose& pose);
    static void Intrinsics(platform::Player& player, const CameraIntrinsics& intrinsics);
    static void Tracking(platform::Player& player, TrackingState state);
    // One framework notification. False, changing nothing, when an updated or removed id is
    // unknown (`error` says which).
    static bool PlanesChanged(platform::Player& player, std::span<const PlaneData> added,
                              std::span<const PlaneData> updated,
                              std::span<const TrackableId> removed, std::string& error);
    static void CameraFrame(platform::Player& player, const CameraFrameData& frame);
    static void Depth(platform::Player& player, const platform::ImageView& depth,
                      const platform::ImageView* confidence);
    static void PointCloud(platform::Player& player, TrackableId id,
                           std::span<const platform::Vec3> positions);
    static void DeviceCameraFrame(platform::Player& player, std::string_view deviceName,
                                  bool frontFacing, const platform::ImageView& image);
    // True when the loaded scene's camera manager will use a CPU image with the next frame.
    static bool WantsCpuImage(platform::Player& player);
    // True when the loaded scene's occlusion manager will use a depth image with the next frame.
    static bool WantsDepth(platform::Player& player);
    // True when the loaded scene has an AR session (scene 1); other scenes drop feed calls.
    static bool HasSession(platform::Player& player);
};

}  // namespace orrin::ar
