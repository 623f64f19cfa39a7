// A capture as data: the metrics object's members, in order, with their units and nulls; and the
// lists orrin-sim's options take.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <simdjson.h>

#include <string>
#include <vector>

#include "sim/ArgumentLists.h"
#include "sim/CaptureRecord.h"
#include "sim/RoomFile.h"

namespace orrin::sim {
namespace {

std::vector<std::string> Keys(simdjson::dom::object object) {
    std::vector<std::string> keys;
    for (auto field : object) {
        keys.emplace_back(field.key);
    }
    return keys;
}

const std::vector<std::string> kMembers = {"room",
                                           "room_file",
                                           "seed",
                                           "noise",
                                           "mode",
                                           "exit",
                                           "reason",
                                           "start_corner",
                                           "start_clear",
                                           "corners_expected",
                                           "corners_captured",
                                           "door_flag_errors",
                                           "corner_error_mean_cm",
                                           "corner_error_max_cm",
                                           "height_error_cm",
                                           "floor_error_mean_cm",
                                           "floor_error_max_cm",
                                           "frames",
                                           "simulated_seconds",
                                           "wall_seconds",
                                           "frames_per_second",
                                           "corners_from_recogniser",
                                           "corners_from_walls",
                                           "wall_items_expected",
                                           "wall_items_found",
                                           "wall_items_type_right",
                                           "wall_items_detected",
                                           "wall_items_drawn",
                                           "wall_item_error_mean_cm",
                                           "wall_items_unconfirmed",
                                           "photos",
                                           "photos_valid"};

TEST(CaptureRecordTest, ACaptureIsOneObjectInCentimetresAndSeconds) {
    Room room;
    std::string error;
    ASSERT_TRUE(RoomFile::BuiltIn("rectangle", room, error)) << error;
    SimResult result;
    result.start = {1, true, 0};
    for (const ExpectedCorner& corner : room.ExpectedCorners(1)) {
        result.corners.push_back({room.ToWorld(corner.position, 0.0), false, false});
        result.trackedAims.push_back(room.ToWorld(corner.position, 0.0));
    }
    result.corners[0].position.x += 0.012345678;
    result.trackedAims[0].x += 0.006;
    result.roomHeight = room.height - 0.00001;
    result.handedOver = false;
    result.failure = "stuck in step Corners";
    result.frames = 1339;
    result.simulatedSeconds = 1339.0 / 60.0;
    result.wallSeconds = 0.0123456789;
    result.cornersFromRecogniser = 3;
    result.takesPhotos = true;
    result.photos.resize(2);
    result.photosValid = 1;

    const CaptureRecord record =
        CaptureRecord::Of(room, "rooms/r.json", 7, NoiseLevel::Jitter, "circle", result);
    simdjson::dom::parser parser;
    simdjson::dom::object object;
    ASSERT_EQ(parser.parse(record.Json()).get(object), simdjson::SUCCESS) << record.Json();
    EXPECT_EQ(Keys(object), kMembers);
    EXPECT_EQ(std::string_view(object["room"]), "rectangle");
    EXPECT_EQ(std::string_view(object["room_file"]), "rooms/r.json");
    EXPECT_EQ(int64_t(object["seed"]), 7);
    EXPECT_EQ(std::string_view(object["noise"]), "jitter");
    EXPECT_EQ(int64_t(object["exit"]), 1);
    EXPECT_EQ(std::string_view(object["reason"]), "stuck in step Corners");
    EXPECT_EQ(int64_t(object["start_corner"]), 1);
    EXPECT_EQ(int64_t(object["corners_expected"]), 6);
    EXPECT_EQ(int64_t(object["corners_captured"]), 6);
    EXPECT_EQ(int64_t(object["door_flag_errors"]), 2) << "the door's two jambs unflagged";
    EXPECT_DOUBLE_EQ(double(object["corner_error_max_cm"]), 1.2346);
    EXPECT_DOUBLE_EQ(double(object["corner_error_mean_cm"]), 0.2058);
    EXPECT_DOUBLE_EQ(double(object["height_error_cm"]), -0.001);
    EXPECT_DOUBLE_EQ(double(object["floor_error_max_cm"]), 0.6);
    EXPECT_DOUBLE_EQ(double(object["floor_error_mean_cm"]), 0.1);
    EXPECT_EQ(int64_t(object["frames"]), 1339);
    EXPECT_DOUBLE_EQ(double(object["simulated_seconds"]), 22.317);
    EXPECT_DOUBLE_EQ(double(object["wall_seconds"]), 0.012346);
    EXPECT_DOUBLE_EQ(double(object["frames_per_second"]), 108459.0);
    EXPECT_EQ(std::string_view(object["mode"]), "circle");
    EXPECT_EQ(int64_t(object["corners_from_recogniser"]), 3);
    EXPECT_EQ(int64_t(object["photos"]), 2);
    EXPECT_EQ(int64_t(object["photos_valid"]), 1);
    EXPECT_THAT(record.Json(), ::testing::Not(::testing::HasSubstr("0000000")))
        << "rounded figures read short";

    // Without corners or a height there is nothing to measure: null, not 0.
    const CaptureRecord empty =
        CaptureRecord::Of(room, "", 7, NoiseLevel::None, "hand", SimResult{});
    ASSERT_EQ(parser.parse(empty.Json()).get(object), simdjson::SUCCESS);
    EXPECT_TRUE(object["room_file"].is_null());
    EXPECT_EQ(int64_t(object["corners_captured"]), 0);
    for (const char* key : {"corner_error_mean_cm", "corner_error_max_cm", "height_error_cm",
                            "floor_error_mean_cm", "floor_error_max_cm"}) {
        EXPECT_TRUE(object[key].is_null()) << key;
    }
}

// A sensor capture's record ends with its JPEG frames' figures instead of the photos; the other
// modes' records have none of those members.
TEST(CaptureRecordTest, OnlyASensorCaptureEndsWithItsFramesFigures) {
    Room room;
    std::string error;
    ASSERT_TRUE(RoomFile::BuiltIn("rectangle", room, error)) << error;
    SimResult result;
    result.handedOver = true;
    result.sensorFrames = SensorFrameFigures{9, 1, 1.0166666, 1.0183333};
    const CaptureRecord record = CaptureRecord::Of(room, "", 1, NoiseLevel::None, "sensor", result);
    simdjson::dom::parser parser;
    simdjson::dom::object object;
    ASSERT_EQ(parser.parse(record.Json()).get(object), simdjson::SUCCESS) << record.Json();
    std::vector<std::string> members(kMembers.begin(), kMembers.end() - 2);
    for (const char* key : {"sensor_frames", "sensor_frame_interval_min_s",
                            "sensor_frame_interval_mean_s", "sensor_frames_invalid"}) {
        members.emplace_back(key);
    }
    EXPECT_EQ(Keys(object), members);
    EXPECT_EQ(int64_t(object["sensor_frames"]), 9);
    EXPECT_DOUBLE_EQ(double(object["sensor_frame_interval_min_s"]), 1.017);
    EXPECT_DOUBLE_EQ(double(object["sensor_frame_interval_mean_s"]), 1.018);
    EXPECT_EQ(int64_t(object["sensor_frames_invalid"]), 1);

    result.sensorFrames.reset();
    // A sensor capture that ended before its frames has no photo members either.
    const CaptureRecord unfinished =
        CaptureRecord::Of(room, "", 1, NoiseLevel::None, "sensor", result);
    ASSERT_EQ(parser.parse(unfinished.Json()).get(object), simdjson::SUCCESS);
    EXPECT_EQ(Keys(object), std::vector<std::string>(kMembers.begin(), kMembers.end() - 2));
    const CaptureRecord hand = CaptureRecord::Of(room, "", 1, NoiseLevel::None, "hand", result);
    ASSERT_EQ(parser.parse(hand.Json()).get(object), simdjson::SUCCESS);
    EXPECT_EQ(Keys(object), kMembers);
}

TEST(CaptureRecordTest, ARefusedRoomCarriesItsReasonAndNullsForWhatNeverRan) {
    const CaptureRecord record =
        CaptureRecord::Refused("rooms/bad.json", "rooms/bad.json: corners: clockwise");
    simdjson::dom::parser parser;
    simdjson::dom::object object;
    ASSERT_EQ(parser.parse(record.Json()).get(object), simdjson::SUCCESS);
    EXPECT_EQ(Keys(object), kMembers);
    EXPECT_EQ(int64_t(object["exit"]), 2);
    EXPECT_EQ(std::string_view(object["reason"]), "rooms/bad.json: corners: clockwise");
    EXPECT_EQ(std::string_view(object["room_file"]), "rooms/bad.json");
    for (const std::string& key : kMembers) {
        if (key != "room" && key != "room_file" && key != "exit" && key != "reason") {
            EXPECT_TRUE(object[key].is_null()) << key;
        }
    }
}

TEST(ArgumentListsTest, SeedsNoiseLevelsAndModes) {
    struct SeedCase {
        const char* text;
        std::vector<std::uint64_t> want;  // empty: refused
    };
    const SeedCase seeds[] = {
        {"1..5", {1, 2, 3, 4, 5}},
        {"7", {7}},
        {"3..3", {3}},
        {"5..1", {}},
        {"1..", {}},
        {"a..b", {}},
        {"", {}},
        {"-1..2", {}},
        {"1...3", {}},
    };
    for (const SeedCase& c : seeds) {
        std::vector<std::uint64_t> read;
        std::string error;
        EXPECT_EQ(ArgumentLists::Seeds(c.text, read, error), !c.want.empty()) << c.text;
        if (c.want.empty()) {
            EXPECT_THAT(error, ::testing::HasSubstr("--seeds")) << c.text;
        } else {
            EXPECT_EQ(read, c.want) << c.text;
        }
    }

    std::vector<NoiseLevel> levels;
    std::string error;
    ASSERT_TRUE(ArgumentLists::NoiseLevels("none,jitter,default,high", levels, error)) << error;
    EXPECT_EQ(levels, (std::vector<NoiseLevel>{NoiseLevel::None, NoiseLevel::Jitter,
                                               NoiseLevel::Default, NoiseLevel::High}));
    for (const char* bad : {"loud", "none,,default", "none,", ""}) {
        EXPECT_FALSE(ArgumentLists::NoiseLevels(bad, levels, error)) << bad;
        EXPECT_THAT(error, ::testing::HasSubstr("one of none, jitter, default, high")) << bad;
    }
    EXPECT_EQ(levels.size(), 4u) << "a refused list leaves the levels as they were";

    std::vector<std::string> modes;
    EXPECT_TRUE(ArgumentLists::Modes("hand", modes, error));
    EXPECT_TRUE(ArgumentLists::Modes("circle,hand", modes, error));
    EXPECT_EQ(modes, (std::vector<std::string>{"circle", "hand"}));
    EXPECT_FALSE(ArgumentLists::Modes("hand,feet", modes, error));
    EXPECT_THAT(error, ::testing::HasSubstr("--mode: unknown mode \"feet\""));
}

}  // namespace
}  // namespace orrin::sim
