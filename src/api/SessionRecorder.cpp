#include "api/SessionRecorder.h"

#include <bit>
#include <cstring>

#include "api/FeedConversion.h"
#include "platform/image/ImageView.h"

namespace orrin::api {

namespace {

constexpr std::size_t kOutBlock = 64 * 1024;
// The size field of a record, filled in once its payload is laid out.
constexpr std::size_t kSizeAt = 2;
constexpr std::size_t kHeaderSize = 6;

// The bytes of each plane the module reads for a valid image, or 0 for each when it would refuse
// the image before reading a pixel.
struct PlaneBytes {
    std::int64_t bytes[2] = {0, 0};
};

PlaneBytes ReadableBytes(const orrin_image& image) {
    PlaneBytes readable;
    platform::ImageView view;
    std::string error;
    if (!FeedConversion::ToImage(image, view, error)) {
        return readable;
    }
    readable.bytes[0] = static_cast<std::int64_t>(image.strides[0]) * image.height;
    if (platform::HasChromaPlane(view.format)) {
        readable.bytes[1] = static_cast<std::int64_t>(image.strides[1]) * ((image.height + 1) / 2);
    }
    return readable;
}

}  // namespace

SessionRecorder::SessionRecorder(std::unique_ptr<RecordWriter> writer, ErrorLine errorLine)
    : writer_(std::move(writer)), errorLine_(std::move(errorLine)) {}

SessionRecorder::~SessionRecorder() {
    if (streamOpen_) {
        deflateEnd(&stream_);
    }
    if (recording_) {
        writer_->Abandon();
    }
}

bool SessionRecorder::Start(const std::string& path, const orrin_options& options,
                            const orrin_host* host) {
    std::string error;
    if (!writer_->Open(path, error)) {
        Fail(error);
        return false;
    }
    recording_ = true;
    // The fastest level: the record is written on the frame's own thread.
    if (deflateInit(&stream_, Z_BEST_SPEED) != Z_OK) {
        Fail("Cannot start the compression of \"" + path + "\"");
        return false;
    }
    streamOpen_ = true;
    out_.resize(kOutBlock);
    record_.reserve(kOutBlock);

    record_.clear();
    Raw(RecordFormat::kMagic.data(), RecordFormat::kMagic.size());
    U32(static_cast<std::uint32_t>(ORRIN_API_VERSION));
    if (!writer_->Write(record_, error)) {
        Fail(error);
        return false;
    }

    Begin(RecordFormat::Call::Create);
    I32(options.struct_size);
    Text(options.data_dir);
    Text(options.cache_dir);
    Text(options.config_path);
    I32(options.screen_width);
    I32(options.screen_height);
    I32(options.development_build);
    Text(options.device_model);
    I32(options.has_depth_sensor);
    I32(options.has_coaching_overlay);
    I32(options.has_random_seed);
    U64(options.random_seed);
    I32(options.deterministic_file_work);
    I32(options.desktop_substitutes);
    // Which callbacks the host gave: the module vibrates only for a host that can.
    U8(host != nullptr ? 1 : 0);
    U8(host != nullptr && host->call != nullptr ? 1 : 0);
    U8(host != nullptr && host->log != nullptr ? 1 : 0);
    U8(host != nullptr && host->vibrate != nullptr ? 1 : 0);
    End();
    return recording_;
}

bool SessionRecorder::Finish() {
    if (!Begin(RecordFormat::Call::Destroy)) {
        return false;
    }
    End();
    if (!recording_ || !Deflate(Z_FINISH)) {
        return false;
    }
    std::string error;
    recording_ = false;
    if (!writer_->Finish(error)) {
        Fail(error);
        return false;
    }
    return true;
}

void SessionRecorder::Frame(float deltaSeconds) {
    if (Begin(RecordFormat::Call::Frame)) {
        F32(deltaSeconds);
        End();
    }
}

void SessionRecorder::SendMessage(const char* object, const char* operation, const char* text) {
    if (Begin(RecordFormat::Call::SendMessage)) {
        Text(object);
        Text(operation);
        Text(text);
        End();
    }
}

void SessionRecorder::Inspect(const char* query, bool hasOut) {
    if (Begin(RecordFormat::Call::Inspect)) {
        Text(query);
        U8(hasOut ? 1 : 0);
        End();
    }
}

void SessionRecorder::Render(bool hasOut) {
    if (Begin(RecordFormat::Call::Render)) {
        U8(hasOut ? 1 : 0);
        End();
    }
}

void SessionRecorder::ArCamera(const orrin_pose* pose) {
    if (Begin(RecordFormat::Call::ArCamera)) {
        U8(pose != nullptr ? 1 : 0);
        if (pose != nullptr) {
            Pose(*pose);
        }
        End();
    }
}

void SessionRecorder::ArIntrinsics(float fx, float fy, float cx, float cy, int32_t imageWidth,
                                   int32_t imageHeight) {
    if (Begin(RecordFormat::Call::ArIntrinsics)) {
        F32(fx);
        F32(fy);
        F32(cx);
        F32(cy);
        I32(imageWidth);
        I32(imageHeight);
        End();
    }
}

void SessionRecorder::ArTrackingState(int32_t state) {
    if (Begin(RecordFormat::Call::ArTrackingState)) {
        I32(state);
        End();
    }
}

void SessionRecorder::ArPlanesChanged(const orrin_plane* added, int32_t addedCount,
                                      const orrin_plane* updated, int32_t updatedCount,
                                      const orrin_trackable_id* removed, int32_t removedCount) {
    if (!Begin(RecordFormat::Call::ArPlanesChanged)) {
        return;
    }
    Planes(added, addedCount);
    Planes(updated, updatedCount);
    U8(removed != nullptr ? 1 : 0);
    I32(removedCount);
    for (int32_t i = 0; removed != nullptr && i < removedCount; ++i) {
        Id(removed[i]);
    }
    End();
}

void SessionRecorder::ArCameraFrame(const orrin_camera_frame* frame) {
    if (!Begin(RecordFormat::Call::ArCameraFrame)) {
        return;
    }
    U8(frame != nullptr ? 1 : 0);
    if (frame != nullptr) {
        I32(frame->has_brightness);
        F32(frame->average_brightness);
        Image(frame->image);
    }
    End();
}

void SessionRecorder::ArDepth(const orrin_image* depth, const orrin_image* confidence) {
    if (Begin(RecordFormat::Call::ArDepth)) {
        Image(depth);
        Image(confidence);
        End();
    }
}

void SessionRecorder::ArPointCloud(orrin_trackable_id id, const float* positions, int32_t count) {
    if (!Begin(RecordFormat::Call::ArPointCloud)) {
        return;
    }
    Id(id);
    U8(positions != nullptr ? 1 : 0);
    I32(count);
    if (positions != nullptr && count > 0) {
        Floats(positions, 3 * static_cast<std::int64_t>(count));
    }
    End();
}

void SessionRecorder::DeviceCameraFrame(const char* deviceName, int32_t frontFacing,
                                        const orrin_image* image) {
    if (Begin(RecordFormat::Call::DeviceCameraFrame)) {
        Text(deviceName);
        I32(frontFacing);
        Image(image);
        End();
    }
}

void SessionRecorder::Screen(int32_t width, int32_t height, int32_t orientation) {
    if (Begin(RecordFormat::Call::Screen)) {
        I32(width);
        I32(height);
        I32(orientation);
        End();
    }
}

void SessionRecorder::Touch(int32_t finger, int32_t phase, float x, float y) {
    if (Begin(RecordFormat::Call::Touch)) {
        I32(finger);
        I32(phase);
        F32(x);
        F32(y);
        End();
    }
}

void SessionRecorder::Press(const char* object) {
    if (Begin(RecordFormat::Call::Press)) {
        Text(object);
        End();
    }
}

void SessionRecorder::Drag(const char* object, int32_t phase, float x, float y) {
    if (Begin(RecordFormat::Call::Drag)) {
        Text(object);
        I32(phase);
        F32(x);
        F32(y);
        End();
    }
}

void SessionRecorder::SetText(const char* object, const char* text) {
    if (Begin(RecordFormat::Call::SetText)) {
        Text(object);
        Text(text);
        End();
    }
}

void SessionRecorder::Mouse(float x, float y, int32_t buttons, float wheel) {
    if (Begin(RecordFormat::Call::Mouse)) {
        F32(x);
        F32(y);
        I32(buttons);
        F32(wheel);
        End();
    }
}

void SessionRecorder::ArWanted() {
    // The answer depends only on the calls before it, so the call alone replays it.
    if (Begin(RecordFormat::Call::ArWanted)) {
        End();
    }
}

bool SessionRecorder::Begin(RecordFormat::Call call) {
    if (!recording_) {
        return false;
    }
    record_.clear();
    U16(static_cast<std::uint16_t>(call));
    U32(0);
    return true;
}

void SessionRecorder::End() {
    const auto payload = static_cast<std::uint32_t>(record_.size() - kHeaderSize);
    for (std::size_t i = 0; i < 4; ++i) {
        record_[kSizeAt + i] = static_cast<std::uint8_t>(payload >> (8 * i));
    }
    stream_.next_in = record_.data();
    stream_.avail_in = static_cast<uInt>(record_.size());
    Deflate(Z_NO_FLUSH);
}

bool SessionRecorder::Deflate(int flush) {
    std::string error;
    for (;;) {
        if (stream_.avail_out == 0) {
            stream_.next_out = out_.data();
            stream_.avail_out = static_cast<uInt>(out_.size());
        }
        const int status = deflate(&stream_, flush);
        if (status == Z_STREAM_ERROR) {
            Fail("Cannot compress the session record");
            return false;
        }
        const bool full = stream_.avail_out == 0;
        const bool done = flush == Z_FINISH ? status == Z_STREAM_END : stream_.avail_in == 0;
        // Output goes to the writer in whole blocks; only the end of the stream sends a part.
        if (full || (done && flush == Z_FINISH)) {
            const std::size_t produced = out_.size() - stream_.avail_out;
            if (produced > 0 &&
                !writer_->Write(std::span<const std::uint8_t>(out_.data(), produced), error)) {
                Fail(error);
                return false;
            }
            stream_.next_out = out_.data();
            stream_.avail_out = static_cast<uInt>(out_.size());
        }
        if (done) {
            return true;
        }
    }
}

void SessionRecorder::Fail(const std::string& why) {
    if (recording_) {
        writer_->Abandon();
    }
    recording_ = false;
    if (errorLine_) {
        errorLine_("The session record stops: " + why + ".");
    }
}

void SessionRecorder::U8(std::uint8_t value) {
    record_.push_back(value);
}

void SessionRecorder::U16(std::uint16_t value) {
    U8(static_cast<std::uint8_t>(value));
    U8(static_cast<std::uint8_t>(value >> 8));
}

void SessionRecorder::U32(std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        U8(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

void SessionRecorder::U64(std::uint64_t value) {
    for (int i = 0; i < 8; ++i) {
        U8(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

void SessionRecorder::F32(float value) {
    U32(std::bit_cast<std::uint32_t>(value));
}

void SessionRecorder::Raw(const void* data, std::size_t size) {
    if (size == 0) {
        return;
    }
    // resize and copy rather than insert: GCC 12 misreads the insert of a fresh vector as an
    // overflow.
    const std::size_t at = record_.size();
    record_.resize(at + size);
    std::memcpy(record_.data() + at, data, size);
}

void SessionRecorder::Text(const char* text) {
    U8(text != nullptr ? 1 : 0);
    if (text != nullptr) {
        const std::size_t size = std::strlen(text);
        U32(static_cast<std::uint32_t>(size));
        Raw(text, size);
    }
}

void SessionRecorder::Floats(const float* values, std::int64_t count) {
    static_assert(std::endian::native == std::endian::little,
                  "the record stores floats little-endian; a big-endian host swaps them here");
    Raw(values, static_cast<std::size_t>(count) * sizeof(float));
}

void SessionRecorder::Pose(const orrin_pose& pose) {
    Floats(pose.position, 3);
    Floats(pose.rotation, 4);
}

void SessionRecorder::Id(const orrin_trackable_id& id) {
    U64(id.high);
    U64(id.low);
}

void SessionRecorder::Plane(const orrin_plane& plane) {
    Id(plane.id);
    Pose(plane.pose);
    Floats(plane.size, 2);
    I32(plane.alignment);
    I32(plane.classification);
    // A boundary of fewer than 3 points is refused unread, so only a longer one is copied.
    const bool readable = plane.boundary != nullptr && plane.boundary_count >= 3;
    U8(plane.boundary != nullptr ? 1 : 0);
    I32(plane.boundary_count);
    if (readable) {
        Floats(plane.boundary, 2 * static_cast<std::int64_t>(plane.boundary_count));
    }
    Id(plane.subsumed_by);
}

void SessionRecorder::Planes(const orrin_plane* planes, int32_t count) {
    U8(planes != nullptr ? 1 : 0);
    I32(count);
    for (int32_t i = 0; planes != nullptr && i < count; ++i) {
        Plane(planes[i]);
    }
}

void SessionRecorder::Image(const orrin_image* image) {
    U8(image != nullptr ? 1 : 0);
    if (image == nullptr) {
        return;
    }
    I32(image->format);
    I32(image->width);
    I32(image->height);
    const PlaneBytes readable = ReadableBytes(*image);
    for (int plane = 0; plane < 2; ++plane) {
        U8(image->planes[plane] != nullptr ? 1 : 0);
        I32(image->strides[plane]);
        U32(static_cast<std::uint32_t>(readable.bytes[plane]));
        if (readable.bytes[plane] > 0) {
            Raw(image->planes[plane], static_cast<std::size_t>(readable.bytes[plane]));
        }
    }
}

}  // namespace orrin::api
