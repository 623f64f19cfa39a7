#pragma once

#include <zlib.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "api/RecordFormat.h"
#include "api/RecordWriter.h"
#include "orrin/orrin.h"

namespace orrin::api {

// Writes a session into a record that orrin-replay runs again: the options, then every call the
// module receives with its arguments, compressed. One call per entry point, made before the
// call acts, so a call that fails or crashes is in the record too. Texts and images are copied
// whole (as much of each array as the host declared), which is everything a replay needs to
// feed the same bytes back.
//
// Steady state allocates nothing: each call is laid out in one reused buffer and deflated into
// a fixed output block that goes to the writer when full. A write that fails is one error line;
// the record is then abandoned and the session goes on unrecorded.
//
// A harness that makes its calls without a module (a fuzz reproducer, say) can drive one of
// these by hand: Start, the calls, Finish.
class SessionRecorder {
public:
    using ErrorLine = std::function<void(std::string_view)>;

    SessionRecorder(std::unique_ptr<RecordWriter> writer, ErrorLine errorLine);
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;
    // An unfinished record is abandoned.
    ~SessionRecorder();

    // Opens the record at `path` and writes its header and the options. `host` may be NULL.
    bool Start(const std::string& path, const orrin_options& options, const orrin_host* host);
    // Ends the record with the destroy call and puts it under its final name.
    bool Finish();
    bool recording() const { return recording_; }

    void Frame(float deltaSeconds);
    void SendMessage(const char* object, const char* operation, const char* text);
    void Inspect(const char* query, bool hasOut);
    void Render(bool hasOut);
    void ArCamera(const orrin_pose* pose);
    void ArIntrinsics(float fx, float fy, float cx, float cy, int32_t imageWidth,
                      int32_t imageHeight);
    void ArTrackingState(int32_t state);
    void ArPlanesChanged(const orrin_plane* added, int32_t addedCount, const orrin_plane* updated,
                         int32_t updatedCount, const orrin_trackable_id* removed,
                         int32_t removedCount);
    void ArCameraFrame(const orrin_camera_frame* frame);
    void ArDepth(const orrin_image* depth, const orrin_image* confidence);
    void ArPointCloud(orrin_trackable_id id, const float* positions, int32_t count);
    void DeviceCameraFrame(const char* deviceName, int32_t frontFacing, const orrin_image* image);
    void Screen(int32_t width, int32_t height, int32_t orientation);
    void Touch(int32_t finger, int32_t phase, float x, float y);
    void Press(const char* object);
    void Drag(const char* object, int32_t phase, float x, float y);
    void ArWanted();
    void SetText(const char* object, const char* text);
    void Mouse(float x, float y, int32_t buttons, float wheel);

private:
    bool Begin(RecordFormat::Call call);
    void End();
    bool Deflate(int flush);
    void Fail(const std::string& why);

    void U8(std::uint8_t value);
    void U16(std::uint16_t value);
    void U32(std::uint32_t value);
    void I32(std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }
    void U64(std::uint64_t value);
    void F32(float value);
    void Raw(const void* data, std::size_t size);
    void Text(const char* text);
    void Floats(const float* values, std::int64_t count);
    void Pose(const orrin_pose& pose);
    void Id(const orrin_trackable_id& id);
    void Plane(const orrin_plane& plane);
    void Planes(const orrin_plane* planes, int32_t count);
    void Image(const orrin_image* image);

    std::unique_ptr<RecordWriter> writer_;
    ErrorLine errorLine_;
    z_stream stream_{};
    bool streamOpen_ = false;
    bool recording_ = false;
    std::vector<std::uint8_t> record_;
    std::vector<std::uint8_t> out_;
};

}  // namespace orrin::api
