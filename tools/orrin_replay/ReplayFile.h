#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orrin::replay {

// The calls a session record holds, in the order the module received them.
enum class ReplayCall : std::uint16_t {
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

// One record: the call and its payload, a view into the file's inflated bytes.
struct ReplayRecord {
    ReplayCall call = ReplayCall::Create;
    std::string_view payload;
};

// A session record read whole and checked before anything of it is run: the magic, the API
// version it was written by, a zlib stream that ends, records that each fit, the options first
// and the destroy call last. docs/host-guide.md describes the layout.
class ReplayFile {
public:
    enum class Problem { None, Unreadable, NotARecord, OtherVersion, Truncated, Damaged };

    // False with the problem and a line saying what is wrong with the file.
    bool Load(const std::string& path, std::string& error);
    bool Parse(std::string_view bytes, std::string& error);

    Problem problem() const { return problem_; }
    std::uint32_t apiVersion() const { return apiVersion_; }
    const std::vector<ReplayRecord>& records() const { return records_; }

    static constexpr std::string_view kMagic{"ORRINREC", 8};

private:
    bool Fail(Problem problem, std::string why, std::string& error);
    bool Inflate(std::string_view compressed, std::string& error);
    bool Split(std::string& error);

    Problem problem_ = Problem::None;
    std::uint32_t apiVersion_ = 0;
    std::string inflated_;
    std::vector<ReplayRecord> records_;
};

}  // namespace orrin::replay
