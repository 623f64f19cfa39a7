#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "orrin/orrin.h"
#include "orrin_replay/ReplayCommand.h"
#include "orrin_replay/ReplayFile.h"
#include "orrin_replay/ReplaySession.h"
#include "sim/PhotoPaths.h"
#include "sim/RoomFile.h"
#include "sim/Simulation.h"
#include "sim/Transcript.h"
#include "support/TestHost.h"

namespace orrin {
namespace {

using replay::ReplayCommand;
using replay::ReplayFile;
using replay::ReplayResult;
using replay::ReplaySession;
using testing::TempDir;
using testing::TestHost;

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

ReplayResult Replay(const std::string& path) {
    ReplayFile file;
    std::string error;
    ReplayResult result;
    EXPECT_TRUE(file.Load(path, error)) << error;
    ReplaySession session;
    EXPECT_TRUE(session.Run(file, result, error)) << error;
    return result;
}

struct ReplayedSimRun {
    sim::CaptureMode mode;
    sim::NoiseLevel noise;
};

TEST(ReplayTest, TheReplayOfASimulatedCaptureGivesItsTranscriptAndRoomByteForByte) {
    // The desktop host's run too: its camera poses and mouse, and no AR feed at all.
    const ReplayedSimRun runs[] = {{sim::CaptureMode::Hand, sim::NoiseLevel::None},
                                   {sim::CaptureMode::Hand, sim::NoiseLevel::Default},
                                   {sim::CaptureMode::Desktop, sim::NoiseLevel::Default}};
    for (const auto& [mode, noise] : runs) {
        SCOPED_TRACE(std::string(sim::CaptureModes::Name(mode)));
        TempDir records;
        const std::string path = (records.path() / "capture.rec").string();
        sim::SimOptions options;
        std::string error;
        ASSERT_TRUE(sim::RoomFile::Resolve("default", options.room, error)) << error;
        options.noise = noise;
        options.mode = mode;
        options.seed = 2;
        options.recordPath = path;
        const sim::SimResult recorded = sim::Simulation(std::move(options)).Run();
        ASSERT_TRUE(recorded.handedOver) << recorded.failure;

        const ReplayResult replayed = Replay(path);
        EXPECT_TRUE(replayed.roomHandedOver);
        // The replay has a data directory of its own, which the photos' paths name.
        EXPECT_EQ(sim::WithPhotoDirsOut(replayed.roomJson),
                  sim::WithPhotoDirsOut(recorded.roomJson));
        EXPECT_EQ(replayed.transcript, recorded.transcript);
        EXPECT_EQ(replayed.frames, recorded.frames);
        EXPECT_EQ(replayed.moduleErrors, recorded.moduleErrors);
    }
}

// Every entry point, with arguments the module takes and ones it refuses: the replay must hand
// the module the same bytes, so it refuses the same calls with the same lines.
TEST(ReplayTest, EveryCallIsReplayedWithItsArgumentsIncludingRefusedOnes) {
    TempDir records;
    const std::string path = (records.path() / "calls.rec").string();
    TestHost host([&](orrin_options& o) { o.record_path = path.c_str(); });
    orrin_module* m = host.module();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    host.Frames(1);
    host.Send("BootstrapScene", "OnNativeMessageReceived", R"({"Type":100})");
    host.Frames(2);

    const orrin_pose pose{{0.0f, 1.4f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
    const orrin_pose badPose{{nan, 1.4f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
    orrin_ar_camera(m, &pose);
    orrin_ar_camera(m, &badPose);
    orrin_ar_camera(m, nullptr);
    orrin_ar_intrinsics(m, 1500.0f, 1500.0f, 540.0f, 960.0f, 1080, 1920);
    orrin_ar_intrinsics(m, -1.0f, 1500.0f, 540.0f, 960.0f, 1080, 1920);
    orrin_ar_tracking_state(m, ORRIN_TRACKING_TRACKING);
    orrin_ar_tracking_state(m, 9);

    const float boundary[] = {-1.0f, -1.0f, 1.0f, -1.0f, 1.0f, 1.0f, -1.0f, 1.0f};
    orrin_plane floor{};
    floor.id = {0, 7};
    floor.pose = {{0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
    floor.size[0] = 2.0f;
    floor.size[1] = 2.0f;
    floor.alignment = ORRIN_PLANE_ALIGNMENT_HORIZONTAL_UP;
    floor.classification = ORRIN_PLANE_CLASSIFICATION_FLOOR;
    floor.boundary = boundary;
    floor.boundary_count = 4;
    orrin_plane shortBoundary = floor;
    shortBoundary.id = {0, 8};
    shortBoundary.boundary_count = 2;
    const orrin_trackable_id unknown{5, 5};
    orrin_ar_planes_changed(m, &floor, 1, nullptr, 0, nullptr, 0);
    orrin_ar_planes_changed(m, &shortBoundary, 1, nullptr, 0, nullptr, 0);
    orrin_ar_planes_changed(m, nullptr, 0, nullptr, 0, &unknown, 1);
    orrin_ar_planes_changed(m, nullptr, 2, nullptr, 0, nullptr, 0);

    std::vector<std::uint8_t> pixels(4 * 3 * 2, 90);
    orrin_image rgb{ORRIN_PIXEL_FORMAT_RGB24, 4, 2, {pixels.data(), nullptr}, {12, 0}};
    orrin_image shortStride = rgb;
    shortStride.strides[0] = 5;
    const orrin_camera_frame withImage{1, 0.6f, &rgb};
    const orrin_camera_frame badImage{1, 0.6f, &shortStride};
    const orrin_camera_frame darkNan{1, nan, nullptr};
    orrin_ar_wanted(m);
    orrin_ar_camera_frame(m, &withImage);
    orrin_ar_camera_frame(m, &badImage);
    orrin_ar_camera_frame(m, &darkNan);
    orrin_ar_camera_frame(m, nullptr);

    std::vector<float> depthPixels(4 * 2, 1.5f);
    std::vector<std::uint8_t> confidencePixels(4 * 2, 255);
    orrin_image depth{ORRIN_PIXEL_FORMAT_R32F,
                      4,
                      2,
                      {reinterpret_cast<const std::uint8_t*>(depthPixels.data()), nullptr},
                      {16, 0}};
    orrin_image confidence{ORRIN_PIXEL_FORMAT_R8, 4, 2, {confidencePixels.data(), nullptr}, {4, 0}};
    orrin_image wrongConfidence = confidence;
    wrongConfidence.width = 3;
    orrin_ar_depth(m, &depth, &confidence);
    orrin_ar_depth(m, &depth, &wrongConfidence);
    orrin_ar_depth(m, &rgb, nullptr);

    const float points[] = {0.0f, 0.0f, 1.0f, 0.5f, 0.0f, 1.0f, 0.0f, nan, 1.0f};
    orrin_ar_point_cloud(m, {0, 1}, points, 2);
    orrin_ar_point_cloud(m, {0, 1}, points, 3);
    orrin_ar_point_cloud(m, {0, 1}, nullptr, 4);
    orrin_device_camera_frame(m, "front", 1, &rgb);
    orrin_device_camera_frame(m, nullptr, 1, &rgb);
    orrin_screen(m, 1080, 1920, ORRIN_ORIENTATION_PORTRAIT);
    orrin_screen(m, 1080, 1920, 12);
    orrin_touch(m, 0, ORRIN_TOUCH_BEGAN, 540.0f, 960.0f);
    orrin_touch(m, 0, 17, 540.0f, 960.0f);
    orrin_press(m, "NoSuchButton");
    orrin_press(m, nullptr);
    const std::string tooLong(ORRIN_MAX_INPUT_TEXT + 1, 'a');
    orrin_set_text(m, "NoSuchField", "Kitchen \xE2\x82\xAC");
    orrin_set_text(m, "NoSuchField", "a\xC0\xAF");
    orrin_set_text(m, "NoSuchField", tooLong.c_str());
    orrin_set_text(m, "NoSuchField", nullptr);
    orrin_set_text(m, nullptr, "x");
    orrin_mouse(m, 300.0f, 700.0f, 1, 2.0f);
    orrin_mouse(m, nan, 700.0f, 1, 0.0f);
    orrin_mouse(m, 300.0f, 700.0f, 8, 0.0f);
    orrin_mouse(m, 300.0f, 700.0f, 0, -std::numeric_limits<float>::infinity());
    orrin_drag(m, "NoSuchPanel", ORRIN_TOUCH_MOVED, 1.0f, 2.0f);
    const char* json = nullptr;
    orrin_inspect(m, "scene", &json);
    orrin_inspect(m, "no such query", &json);
    orrin_inspect(m, "scene", nullptr);
    const orrin_render_list* list = nullptr;
    orrin_render(m, &list);
    orrin_render(m, nullptr);
    orrin_frame(m, nan);
    orrin_send_message(m, "ArNativeMessageReceiver", "OnNativeMessageReceived", "not json");
    orrin_send_message(m, nullptr, "OnNativeMessageReceived", "{}");
    host.Frames(30);
    const std::vector<std::string> errors = host.Errors();
    ASSERT_GT(errors.size(), 20u);
    host.Shutdown();

    const ReplayResult replayed = Replay(path);
    EXPECT_EQ(replayed.moduleErrors, errors);
    // The question before a camera frame is in the record too, with nothing to carry.
    ReplayFile file;
    std::string error;
    ASSERT_TRUE(file.Load(path, error)) << error;
    const auto wanted = std::count_if(
        file.records().begin(), file.records().end(), [](const replay::ReplayRecord& record) {
            return record.call == replay::ReplayCall::ArWanted && record.payload.empty();
        });
    EXPECT_EQ(wanted, 1);
}

// A host that keeps the simulator's transcript of its own session, stamped as the replay stamps
// it: the frames run before each call into the module and the clock of their 60 Hz deltas.
class ReplayTestTranscribingHost {
public:
    explicit ReplayTestTranscribingHost(const std::function<void(orrin_options&)>& configure) {
        transcript_.SetDataDir(dir_.str());
        orrin_options options = ORRIN_OPTIONS_INIT;
        options.data_dir = dataDir_.c_str();
        options.screen_width = 1080;
        options.screen_height = 1920;
        configure(options);
        orrin_host host = ORRIN_HOST_INIT;
        host.user = this;
        host.call = [](void* user, const char* method, const orrin_value* args, int32_t argc) {
            auto& self = *static_cast<ReplayTestTranscribingHost*>(user);
            self.transcript_.RecordCall(method, args, argc);
            if (method != nullptr && std::strcmp(method, "closeRoom") == 0) {
                self.roomHandedOver_ = true;
            }
        };
        host.log = [](void* user, int32_t level, const char* line) {
            if (level == ORRIN_LOG_ERROR) {
                static_cast<ReplayTestTranscribingHost*>(user)->errors_.emplace_back(line);
            }
        };
        host.vibrate = [](void* user, int64_t milliseconds) {
            static_cast<ReplayTestTranscribingHost*>(user)->transcript_.RecordVibration(
                milliseconds);
        };
        module_ = orrin_create(&options, &host);
    }
    ReplayTestTranscribingHost(const ReplayTestTranscribingHost&) = delete;
    ReplayTestTranscribingHost& operator=(const ReplayTestTranscribingHost&) = delete;
    ~ReplayTestTranscribingHost() { orrin_destroy(module_); }

    // Runs `call` on the module at the host's clock.
    template <class Call>
    void Do(Call call) {
        transcript_.SetClock(frames_, static_cast<double>(frames_) / 60.0);
        call(module_);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Do([](orrin_module* m) { orrin_frame(m, 1.0f / 60.0f); });
            ++frames_;
        }
    }
    void Destroy() {
        Do([](orrin_module* m) { orrin_destroy(m); });
        module_ = nullptr;
    }

    orrin_module* module() const { return module_; }
    std::string transcript() const { return transcript_.ToJsonLines(); }
    const std::vector<std::string>& errors() const { return errors_; }
    std::int64_t frames() const { return frames_; }
    bool roomHandedOver() const { return roomHandedOver_; }

private:
    TempDir dir_;
    std::string dataDir_ = dir_.str();
    sim::Transcript transcript_;
    orrin_module* module_ = nullptr;
    std::vector<std::string> errors_;
    std::int64_t frames_ = 0;
    bool roomHandedOver_ = false;
};

// A desktop host's session: the capture with its substitutes, aimed and zoomed with the mouse,
// text typed, and a few of those calls refused.
TEST(ReplayTest, ADesktopSessionWithTheMouseAndTypingReplaysToTheSameTranscript) {
    TempDir records;
    const std::string path = (records.path() / "desktop.rec").string();
    ReplayTestTranscribingHost host([&](orrin_options& o) {
        o.record_path = path.c_str();
        o.desktop_substitutes = 1;
        o.has_random_seed = 1;
        o.random_seed = 7;
    });
    ASSERT_NE(host.module(), nullptr);
    host.Do([](orrin_module* m) {
        orrin_send_message(m, "BootstrapScene", "OnNativeMessageReceived", R"({"Type":100})");
    });
    host.Frames(10);
    for (int step = 0; step < 40; ++step) {
        const float x = 400.0f + 10.0f * static_cast<float>(step);
        const int32_t buttons = step % 10 < 5 ? 1 : 0;
        const float wheel = step % 7 == 0 ? 1.0f : 0.0f;
        host.Do([&](orrin_module* m) { orrin_mouse(m, x, 900.0f, buttons, wheel); });
        host.Frames(2);
    }
    // Corners where the mouse points (with the substitutes in place), closing on the first.
    host.Do([](orrin_module* m) { orrin_press(m, "CornerFirstUseCloseButton"); });
    host.Frames(30);
    const float corners[][2] = {
        {340.0f, 700.0f}, {740.0f, 700.0f}, {740.0f, 1100.0f}, {340.0f, 1100.0f}, {340.0f, 700.0f}};
    for (const auto& corner : corners) {
        host.Do([&](orrin_module* m) { orrin_mouse(m, corner[0], corner[1], 0, 0.0f); });
        host.Frames(3);
        host.Do([](orrin_module* m) { orrin_press(m, "AddCornerButton"); });
        host.Frames(10);
    }
    host.Do([](orrin_module* m) {
        orrin_mouse(m, 540.0f, std::numeric_limits<float>::quiet_NaN(), 0, 0.0f);
        orrin_mouse(m, 540.0f, 960.0f, -1, 0.0f);
        orrin_set_text(m, "NoSuchField", "IsWindoorsEnabled");
        orrin_set_text(m, "NoSuchField", "\x80");
        orrin_press(m, "ExitButton");
    });
    host.Frames(30);
    host.Do([](orrin_module* m) { orrin_press(m, "ExitConfirmButton"); });
    host.Frames(5);
    host.Destroy();
    ASSERT_GE(host.errors().size(), 4u);
    ASSERT_TRUE(host.roomHandedOver());

    const ReplayResult replayed = Replay(path);
    EXPECT_EQ(replayed.transcript, host.transcript());
    EXPECT_EQ(replayed.moduleErrors, host.errors());
    EXPECT_EQ(replayed.frames, host.frames());
    EXPECT_EQ(replayed.roomHandedOver, host.roomHandedOver());
}

class ReplayFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestHost host([&](orrin_options& o) { o.record_path = recordPath().c_str(); });
        host.Frames(3);
        host.Send("BootstrapScene", "OnNativeMessageReceived", R"({"Type":100})");
        host.Frames(3);
        host.Shutdown();
        valid_ = ReadBytes(recordPath());
        ASSERT_GT(valid_.size(), 12u);
    }

    const std::string& recordPath() {
        if (path_.empty()) {
            path_ = (dir_.path() / "valid.rec").string();
        }
        return path_;
    }

    // Runs orrin-replay on `bytes`: its exit code, and the lines it wrote to standard error.
    int RunOn(const std::string& bytes, std::vector<std::string>& lines) {
        const auto file = dir_.path() / "case.rec";
        WriteBytes(file, bytes);
        replay::ReplayArguments arguments;
        arguments.file = file.string();
        arguments.out = (dir_.path() / "room.json").string();
        std::ostringstream out;
        std::ostringstream err;
        const int code = ReplayCommand::Run(arguments, out, err);
        std::istringstream text(err.str());
        for (std::string line; std::getline(text, line);) {
            lines.push_back(line);
        }
        return code;
    }

    TempDir dir_;
    std::string path_;
    std::string valid_;
};

TEST_F(ReplayFileTest, AValidRecordReplays) {
    std::vector<std::string> lines;
    // It ran whole; the session handed no room over.
    EXPECT_EQ(RunOn(valid_, lines), ReplayCommand::kNoRoom);
}

TEST_F(ReplayFileTest, ABadFileIsOneErrorLineAndExitTwo) {
    std::string otherVersion = valid_;
    otherVersion[8] = static_cast<char>(ORRIN_API_VERSION - 1);
    std::string damaged = valid_;
    for (std::size_t i = 16; i < damaged.size() && i < 40; ++i) {
        damaged[i] = static_cast<char>(damaged[i] ^ 0x5a);
    }
    struct Case {
        const char* what;
        std::string bytes;
        const char* says;
    };
    const Case cases[] = {
        {"an empty file", "", "not a session record"},
        {"a text", "{\"Type\":100}\n", "not a session record"},
        {"a PNG", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR", "not a session record"},
        {"only the magic", valid_.substr(0, 8), "cut short"},
        {"another API version", otherVersion, "API version"},
        {"the header alone", valid_.substr(0, 12), "cut short"},
        {"cut in half", valid_.substr(0, valid_.size() / 2), "cut short"},
        {"its last byte missing", valid_.substr(0, valid_.size() - 1), "cut short"},
        {"a damaged stream", damaged, "damaged"},
        {"bytes after its end", valid_ + "more", "follow the end"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines;
        EXPECT_EQ(RunOn(c.bytes, lines), ReplayCommand::kBadInput) << c.what;
        ASSERT_EQ(lines.size(), 1u) << c.what;
        EXPECT_NE(lines[0].find(c.says), std::string::npos) << c.what << ": " << lines[0];
        EXPECT_FALSE(std::filesystem::exists(dir_.path() / "room.json")) << c.what;
    }
}

TEST_F(ReplayFileTest, AMissingFileIsOneErrorLineAndExitTwo) {
    replay::ReplayArguments arguments;
    arguments.file = (dir_.path() / "nothing.rec").string();
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(ReplayCommand::Run(arguments, out, err), ReplayCommand::kBadInput);
    EXPECT_EQ(err.str(), "orrin-replay: cannot open \"" + arguments.file + "\"\n");
}

}  // namespace
}  // namespace orrin
