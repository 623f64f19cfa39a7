#pragma once

#include <cstdint>
#include <string_view>

namespace orrin::api {

// The layout of a session record. A record file starts with kMagic and the API version as a
// little-endian uint32, both uncompressed, so a reader can tell a foreign file and an old one
// apart before it inflates anything. A zlib stream follows, holding the create record (the
// options) and then one record per call, in the order the calls came:
//   uint16 call id, uint32 payload size, payload.
// Payload fields are little-endian: int32, uint32, uint64, float and double as their raw bits
// (a NaN fed by a host replays as the same NaN). A text is a uint8 presence flag, then (when
// present) a uint32 byte count and the bytes. The stream ends with the destroy record, so a file
// cut short is told from a finished one.
namespace RecordFormat {

inline constexpr std::string_view kMagic{"ORRINREC", 8};

enum class Call : std::uint16_t {
    Create = 1,
    Destroy = 2,
    Frame = 3,
    SendMessage = 4,
    Inspect = 5,
    Render = 6,
    ArCamera = 7,
    ArIntrinsics = 8,
    ArTrackingState = 9,
    ArPlanesChanged = 10,
    ArCameraFrame = 11,
    ArDepth = 12,
    ArPointCloud = 13,
    DeviceCameraFrame = 14,
    Screen = 15,
    Touch = 16,
    Press = 17,
    Drag = 18,
    ArWanted = 19,
    SetText = 20,
    Mouse = 21,
};

}  // namespace RecordFormat

}  // namespace orrin::api
