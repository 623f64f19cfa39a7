// The C interface's AR feed: each call checks the host's data, converts it and hands it to the
// AR layer. A refused call changes nothing.

#include <string>
#include <vector>

#include "api/ApiCall.h"
#include "api/FeedConversion.h"
#include "ar/ArFeed.h"
#include "orrin/orrin.h"
#include "platform/input/Screen.h"

using orrin::api::ApiCall;
using orrin::api::FeedConversion;
using orrin::api::Module;
using orrin::api::Refuse;

extern "C" {

int32_t orrin_ar_camera(orrin_module* module, const orrin_pose* pose) {
    return ApiCall(module, "orrin_ar_camera", [&](Module& m) -> int32_t {
        if (auto* recorder = m.recorder()) {
            recorder->ArCamera(pose);
        }
        std::string error;
        orrin::platform::Pose converted;
        if (pose == nullptr) {
            return Refuse(m, "orrin_ar_camera", "the pose is NULL");
        }
        if (!FeedConversion::ToPose(*pose, converted, error)) {
            return Refuse(m, "orrin_ar_camera", error);
        }
        orrin::ar::ArFeed::CameraPose(m.player(), converted);
        return ORRIN_OK;
    });
}

int32_t orrin_ar_intrinsics(orrin_module* module, float fx, float fy, float cx, float cy,
                            int32_t image_width, int32_t image_height) {
    return ApiCall(module, "orrin_ar_intrinsics", [&](Module& m) -> int32_t {
        if (auto* recorder = m.recorder()) {
            recorder->ArIntrinsics(fx, fy, cx, cy, image_width, image_height);
        }
        for (float value : {fx, fy, cx, cy}) {
            if (!FeedConversion::Finite(value)) {
                return Refuse(m, "orrin_ar_intrinsics", "the intrinsics are not finite");
            }
        }
        if (fx <= 0 || fy <= 0 || image_width <= 0 || image_height <= 0) {
            return Refuse(m, "orrin_ar_intrinsics",
                          "focal lengths and the image size must be above 0");
        }
        orrin::ar::ArFeed::Intrinsics(m.player(), {fx, fy, cx, cy, image_width, image_height});
        return ORRIN_OK;
    });
}

int32_t orrin_ar_tracking_state(orrin_module* module, int32_t state) {
    return ApiCall(module, "orrin_ar_tracking_state", [&](Module& m) -> int32_t {
        if (auto* recorder = m.recorder()) {
            recorder->ArTrackingState(state);
        }
        if (state < ORRIN_TRACKING_NONE || state > ORRIN_TRACKING_TRACKING) {
            return Refuse(m, "orrin_ar_tracking_state",
                          "unknown tracking state " + std::to_string(state));
        }
        orrin::ar::ArFeed::Tracking(m.player(), static_cast<orrin::ar::TrackingState>(state));
        return ORRIN_OK;
    });
}

int32_t orrin_ar_planes_changed(orrin_module* module, const orrin_plane* added, int32_t added_count,
                                const orrin_plane* updated, int32_t updated_count,
                                const orrin_trackable_id* removed, int32_t removed_count) {
    return ApiCall(module, "orrin_ar_planes_changed", [&](Module& m) -> int32_t {
        if (auto* recorder = m.recorder()) {
            recorder->ArPlanesChanged(added, added_count, updated, updated_count, removed,
                                      removed_count);
        }
        const char* call = "orrin_ar_planes_changed";
        std::string error;
        std::vector<orrin::ar::PlaneData> addedPlanes;
        std::vector<orrin::ar::PlaneData> updatedPlanes;
        if (!FeedConversion::ToPlanes(added, added_count, "added", addedPlanes, error) ||
            !FeedConversion::ToPlanes(updated, updated_count, "updated", updatedPlanes, error)) {
            return Refuse(m, call, error);
        }
        if (removed_count < 0 || (removed_count > 0 && removed == nullptr)) {
            return Refuse(m, call, "the removed ids are missing");
        }
        std::vector<orrin::ar::TrackableId> removedIds;
        removedIds.reserve(static_cast<size_t>(removed_count));
        for (int32_t i = 0; i < removed_count; ++i) {
            removedIds.push_back(FeedConversion::ToId(removed[i]));
        }
        if (!orrin::ar::ArFeed::PlanesChanged(m.player(), addedPlanes, updatedPlanes, removedIds,
                                              error)) {
            return Refuse(m, call, error);
        }
        return ORRIN_OK;
    });
}

int32_t orrin_ar_camera_frame(orrin_module* module, const orrin_camera_frame* frame) {
    return ApiCall(module, "orrin_ar_camera_frame", [&](Module& m) -> int32_t {
        if (auto* recorder = m.recorder()) {
            recorder->ArCameraFrame(frame);
        }
        const char* call = "orrin_ar_camera_frame";
        if (frame == nullptr) {
            return Refuse(m, call, "the frame is NULL");
        }
        orrin::ar::CameraFrameData data;
        if (frame->has_brightness != 0) {
            if (!FeedConversion::Finite(frame->average_brightness)) {
                return Refuse(m, call, "the light estimate is not finite");
            }
            data.averageBrightness = frame->average_brightness;
        }
        if (frame->image != nullptr) {
            std::string error;
            orrin::platform::ImageView image;
            if (!FeedConversion::ToImage(*frame->image, image, error)) {
                return Refuse(m, call, error);
            }
            data.cpuImage = image;
        }
        orrin::ar::ArFeed::CameraFrame(m.player(), data);
        return ORRIN_OK;
    });
}

int32_t orrin_ar_depth(orrin_module* module, const orrin_image* depth,
                       const orrin_image* confidence) {
    return ApiCall(module, "orrin_ar_depth", [&](Module& m) -> int32_t {
        if (auto* recorder = m.recorder()) {
            recorder->ArDepth(depth, confidence);
        }
        const char* call = "orrin_ar_depth";
        std::string error;
        orrin::platform::ImageView depthImage;
        orrin::platform::ImageView confidenceImage;
        if (depth == nullptr) {
            return Refuse(m, call, "the depth image is NULL");
        }
        if (!FeedConversion::ToImage(*depth, depthImage, error)) {
            return Refuse(m, call, "depth: " + error);
        }
        if (depthImage.format != orrin::platform::PixelFormat::R32F &&
            depthImage.format != orrin::platform::PixelFormat::R16) {
            return Refuse(m, call, "depth must be R32F metres or R16 millimetres");
        }
        if (confidence != nullptr) {
            if (!FeedConversion::ToImage(*confidence, confidenceImage, error)) {
                return Refuse(m, call, "confidence: " + error);
            }
            if (confidenceImage.format != orrin::platform::PixelFormat::R8 ||
                confidenceImage.width != depthImage.width ||
                confidenceImage.height != depthImage.height) {
                return Refuse(m, call, "confidence must be R8 of the depth image's size");
            }
        }
        orrin::ar::ArFeed::Depth(m.player(), depthImage,
                                 confidence != nullptr ? &confidenceImage : nullptr);
        return ORRIN_OK;
    });
}

int32_t orrin_ar_point_cloud(orrin_module* module, orrin_trackable_id id, const float* positions,
                             int32_t count) {
    return ApiCall(module, "orrin_ar_point_cloud", [&](Module& m) -> int32_t {
        if (auto* recorder = m.recorder()) {
            recorder->ArPointCloud(id, positions, count);
        }
        const char* call = "orrin_ar_point_cloud";
        if (count < 0 || (count > 0 && positions == nullptr)) {
            return Refuse(m, call, "the positions are missing");
        }
        std::vector<orrin::platform::Vec3> points;
        points.reserve(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i) {
            const float* p = positions + 3 * static_cast<size_t>(i);
            if (!FeedConversion::Finite(p[0]) || !FeedConversion::Finite(p[1]) ||
                !FeedConversion::Finite(p[2])) {
                return Refuse(m, call, "point " + std::to_string(i) + " is not finite");
            }
            points.push_back({p[0], p[1], p[2]});
        }
        orrin::ar::ArFeed::PointCloud(m.player(), FeedConversion::ToId(id), points);
        return ORRIN_OK;
    });
}

int32_t orrin_device_camera_frame(orrin_module* module, const char* device_name,
                                  int32_t front_facing, const orrin_image* image) {
    return ApiCall(module, "orrin_device_camera_frame", [&](Module& m) -> int32_t {
        if (auto* recorder = m.recorder()) {
            recorder->DeviceCameraFrame(device_name, front_facing, image);
        }
        const char* call = "orrin_device_camera_frame";
        if (device_name == nullptr || image == nullptr) {
            return Refuse(m, call, "the device name and the image are required");
        }
        std::string error;
        orrin::platform::ImageView view;
        if (!FeedConversion::ToImage(*image, view, error)) {
            return Refuse(m, call, error);
        }
        orrin::ar::ArFeed::DeviceCameraFrame(m.player(), device_name, front_facing != 0, view);
        return ORRIN_OK;
    });
}

int32_t orrin_screen(orrin_module* module, int32_t width, int32_t height, int32_t orientation) {
    return ApiCall(module, "orrin_screen", [&](Module& m) -> int32_t {
        if (auto* recorder = m.recorder()) {
            recorder->Screen(width, height, orientation);
        }
        if (width <= 0 || height <= 0) {
            return Refuse(m, "orrin_screen", "the screen size must be above 0");
        }
        if (orientation < ORRIN_ORIENTATION_PORTRAIT ||
            orientation > ORRIN_ORIENTATION_LANDSCAPE_RIGHT) {
            return Refuse(m, "orrin_screen", "unknown orientation " + std::to_string(orientation));
        }
        orrin::platform::Screen::SetSize(width, height);
        orrin::platform::Screen::SetOrientation(
            static_cast<orrin::platform::ScreenOrientation>(orientation));
        return ORRIN_OK;
    });
}

int32_t orrin_ar_wanted(orrin_module* module) {
    return ApiCall(module, "orrin_ar_wanted", [&](Module& m) -> int32_t {
        if (auto* recorder = m.recorder()) {
            recorder->ArWanted();
        }
        int32_t wanted = 0;
        if (orrin::ar::ArFeed::WantsCpuImage(m.player())) {
            wanted |= ORRIN_WANT_CPU_IMAGE;
        }
        if (orrin::ar::ArFeed::WantsDepth(m.player())) {
            wanted |= ORRIN_WANT_DEPTH;
        }
        return wanted;
    });
}

}  // extern "C"
