// The AR feed and the input, with raw numbers: poses, intrinsics, plane reports with repeated
// and unknown ids, camera, depth and device images whose strides and sizes disagree, point
// clouds, the screen, touches, presses, drags, typed texts of any bytes and length, the mouse,
// and frames of any length.
//
// The first byte holds the host options (FuzzHost) and, in bit 3, which capture scene to open
// (the AR capture, or with the bit the sensor capture); bit 4 keeps the first scene open; bit 5
// runs the module with its desktop substitutes. Then each call is one byte that picks it,
// followed by its arguments as raw bytes.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ByteReader.h"
#include "FuzzHost.h"

namespace {

using orrin::fuzz::ByteReader;
using orrin::fuzz::FuzzHost;

orrin_pose RawPose(ByteReader& input) {
    orrin_pose pose{};
    for (float& value : pose.position) {
        value = input.RawFloat();
    }
    for (float& value : pose.rotation) {
        value = input.RawFloat();
    }
    return pose;
}

// Mostly a few small ids, so updates and removals name planes the module knows; sometimes the
// none id or any id at all.
orrin_trackable_id PlaneId(ByteReader& input) {
    const uint8_t pick = input.U8();
    if (pick < 240) {
        return {0, static_cast<uint64_t>(pick % 6)};
    }
    return {input.U64(), input.U64()};
}

// Pixels of an image, in storage that holds exactly what the image's own layout promises, so
// a read beyond the rows its strides and height give lands in the sanitizer's red zone.
class ImageStore {
public:
    const orrin_image* Read(ByteReader& input) {
        const uint8_t flags = input.U8();
        if ((flags & 1) != 0) {
            return nullptr;
        }
        image_ = {};
        image_.format = input.I8() % 9;
        image_.width = input.I8();
        image_.height = input.I8();
        for (int plane = 0; plane < 2; ++plane) {
            image_.strides[plane] = input.I16();
            const bool missing = (flags & (2 << plane)) != 0;
            const int64_t rows = plane == 0 ? image_.height : (image_.height + 1) / 2;
            const int64_t bytes = static_cast<int64_t>(image_.strides[plane]) * rows;
            pixels_[plane].assign(bytes > 0 ? static_cast<size_t>(bytes) : 1, input.U8());
            image_.planes[plane] = missing ? nullptr : pixels_[plane].data();
        }
        return &image_;
    }

private:
    orrin_image image_{};
    std::vector<uint8_t> pixels_[2];
};

class PlaneReport {
public:
    int32_t Send(FuzzHost& host, ByteReader& input) {
        const uint8_t counts = input.U8();
        Planes(input, counts & 3, added_, addedBoundaries_);
        Planes(input, (counts >> 2) & 3, updated_, updatedBoundaries_);
        removed_.clear();
        for (int i = 0; i < ((counts >> 4) & 3); ++i) {
            removed_.push_back(PlaneId(input));
        }
        // Bit 6: a count above 0 with a NULL array.
        const bool nullAdded = (counts & 64) != 0 && added_.empty();
        return host.Call("orrin_ar_planes_changed", [&] {
            return orrin_ar_planes_changed(host.module(), added_.empty() ? nullptr : added_.data(),
                                           nullAdded ? 1 : static_cast<int32_t>(added_.size()),
                                           updated_.empty() ? nullptr : updated_.data(),
                                           static_cast<int32_t>(updated_.size()),
                                           removed_.empty() ? nullptr : removed_.data(),
                                           static_cast<int32_t>(removed_.size()));
        });
    }

private:
    static void Planes(ByteReader& input, int count, std::vector<orrin_plane>& planes,
                       std::vector<std::vector<float>>& boundaries) {
        planes.assign(static_cast<size_t>(count), orrin_plane{});
        boundaries.assign(static_cast<size_t>(count), {});
        for (int i = 0; i < count; ++i) {
            orrin_plane& plane = planes[static_cast<size_t>(i)];
            plane.id = PlaneId(input);
            plane.pose = RawPose(input);
            plane.size[0] = input.RawFloat();
            plane.size[1] = input.RawFloat();
            plane.alignment = input.I8();
            plane.classification = input.I8();
            plane.subsumed_by = PlaneId(input);
            // The count as the host claims it; the array holds only the points it has.
            plane.boundary_count = input.I8();
            std::vector<float>& points = boundaries[static_cast<size_t>(i)];
            const int held = plane.boundary_count > 0 ? plane.boundary_count : 0;
            for (int p = 0; p < 2 * held; ++p) {
                points.push_back(input.RawFloat());
            }
            plane.boundary = points.empty() ? nullptr : points.data();
        }
    }

    std::vector<orrin_plane> added_, updated_;
    std::vector<std::vector<float>> addedBoundaries_, updatedBoundaries_;
    std::vector<orrin_trackable_id> removed_;
};

const char* const kNames[] = {"AddCornerButton",
                              "AddDoorButton",
                              "UndoButton",
                              "CloseRoomButton",
                              "SetHeightButton",
                              "ExitButton",
                              "ExitConfirmButton",
                              "CornerFirstUseCloseButton",
                              "HeightFirstUseCloseButton",
                              "DoneButton",
                              "ExitCancelButton",
                              "DebugCornersUpdateButton",
                              "Canvas",
                              "",
                              "%s%n",
                              "DebugConsoleButton",
                              "ShowConfigEditorButton",
                              "ConfigEditorSaveButton",
                              "ClearPrefsButton",
                              "ConfigField.DistanceCornerTooClose",
                              "ConfigField.WallVizStartColor",
                              "ConfigField.AiConfig.LiveTrackingFps",
                              "ConfigField"};

// A typed text: the line as it came, or that line repeated up to the longest text the module
// takes or to one byte beyond it, or NULL. Held in an allocation of exactly its bytes and the
// NUL, so a read past the end lands in the sanitizer's red zone.
class TypedText {
public:
    const char* Read(ByteReader& input, uint8_t form) {
        std::string text = input.Line();
        switch (form % 4) {
            case 0:
                break;
            case 1:
                text = Repeated(text, ORRIN_MAX_INPUT_TEXT);
                break;
            case 2:
                text = Repeated(text, ORRIN_MAX_INPUT_TEXT + 1);
                break;
            default:
                return nullptr;
        }
        held_ = std::make_unique<char[]>(text.size() + 1);
        std::memcpy(held_.get(), text.c_str(), text.size() + 1);
        return held_.get();
    }

private:
    static std::string Repeated(const std::string& line, size_t length) {
        const std::string unit = line.empty() ? std::string("a") : line;
        std::string text;
        while (text.size() < length) {
            text.append(unit, 0, std::min(unit.size(), length - text.size()));
        }
        return text;
    }

    std::unique_ptr<char[]> held_;
};

struct Buffers {
    ImageStore images;
    ImageStore confidences;
    PlaneReport planes;
    TypedText typed;
};

void OneCall(FuzzHost& host, ByteReader& input, Buffers& buffers) {
    ImageStore& images = buffers.images;
    orrin_module* module = host.module();
    switch (input.U8() % 17) {
        case 0: {
            const orrin_pose pose = RawPose(input);
            host.Call("orrin_ar_camera", [&] { return orrin_ar_camera(module, &pose); });
            break;
        }
        case 1: {
            const float fx = input.RawFloat(), fy = input.RawFloat();
            const float cx = input.RawFloat(), cy = input.RawFloat();
            const int32_t width = input.I16(), height = input.I16();
            host.Call("orrin_ar_intrinsics",
                      [&] { return orrin_ar_intrinsics(module, fx, fy, cx, cy, width, height); });
            break;
        }
        case 2: {
            const int32_t state = input.I8();
            host.Call("orrin_ar_tracking_state",
                      [&] { return orrin_ar_tracking_state(module, state); });
            break;
        }
        case 3:
            buffers.planes.Send(host, input);
            break;
        case 4: {
            host.Wanted();
            orrin_camera_frame frame{};
            frame.has_brightness = input.I8();
            frame.average_brightness = input.RawFloat();
            frame.image = images.Read(input);
            host.Call("orrin_ar_camera_frame",
                      [&] { return orrin_ar_camera_frame(module, &frame); });
            break;
        }
        case 5: {
            const orrin_image* depth = images.Read(input);
            const orrin_image* confidence = buffers.confidences.Read(input);
            host.Call("orrin_ar_depth", [&] { return orrin_ar_depth(module, depth, confidence); });
            break;
        }
        case 6: {
            const orrin_trackable_id id = PlaneId(input);
            const int32_t count = input.I8();
            std::vector<float> positions;
            for (int i = 0; i < 3 * (count > 0 ? count : 0); ++i) {
                positions.push_back(input.RawFloat());
            }
            const float* data = positions.empty() ? nullptr : positions.data();
            host.Call("orrin_ar_point_cloud",
                      [&] { return orrin_ar_point_cloud(module, id, data, count); });
            break;
        }
        case 7: {
            const std::string name = input.Line();
            const int32_t front = input.I8();
            const orrin_image* image = images.Read(input);
            host.Call("orrin_device_camera_frame", [&] {
                return orrin_device_camera_frame(module, name.c_str(), front, image);
            });
            break;
        }
        case 8: {
            const int32_t width = input.I16(), height = input.I16(), orientation = input.I8();
            host.Call("orrin_screen",
                      [&] { return orrin_screen(module, width, height, orientation); });
            break;
        }
        case 9: {
            const int32_t finger = input.I8(), phase = input.I8();
            const float x = input.RawFloat(), y = input.RawFloat();
            host.Call("orrin_touch", [&] { return orrin_touch(module, finger, phase, x, y); });
            break;
        }
        case 10:
            host.Press(kNames[input.U8() % std::size(kNames)]);
            break;
        case 11: {
            const char* name = kNames[input.U8() % std::size(kNames)];
            const int32_t phase = input.I8();
            const float x = input.RawFloat(), y = input.RawFloat();
            host.Call("orrin_drag", [&] { return orrin_drag(module, name, phase, x, y); });
            break;
        }
        case 12:
            host.Frame(input.RawFloat());
            break;
        case 13:
            host.Frames(1 + input.U8() % 8);
            break;
        case 14: {
            // Bits 0-1 the text's form, bit 2 a NULL object name.
            const uint8_t form = input.U8();
            const char* name = (form & 4) != 0 ? nullptr : kNames[input.U8() % std::size(kNames)];
            const char* text = buffers.typed.Read(input, form);
            host.Call("orrin_set_text", [&] { return orrin_set_text(module, name, text); });
            break;
        }
        case 15: {
            const float x = input.RawFloat(), y = input.RawFloat();
            const int32_t buttons = input.I8();
            const float wheel = input.RawFloat();
            host.Call("orrin_mouse", [&] { return orrin_mouse(module, x, y, buttons, wheel); });
            break;
        }
        default:
            host.Inspect("capture");
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ByteReader input(data, size);
    const uint8_t options = input.U8();
    FuzzHost host(options & 7, (options & 32) != 0);
    if (!host.started()) {
        return 0;
    }
    if ((options & 16) == 0) {
        host.Send("BootstrapScene", "OnNativeMessageReceived",
                  (options & 8) != 0 ? R"({"Type":101})" : R"({"Type":100})");
        host.Frame(1.0f / 60.0f);
    }
    Buffers buffers;
    while (!input.empty()) {
        OneCall(host, input, buffers);
    }
    host.InspectEverything();
    return 0;
}
