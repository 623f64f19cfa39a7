// The sensor-capture host's pieces: its corner check, the camera geometry it shares with the
// module's pose convention, the reading of JPEG frames, the user's choice of a spot and the
// camera set-up it sends.

#include <gtest/gtest.h>

#include <simdjson.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "sim/JpegFrameCheck.h"
#include "sim/RoomFile.h"
#include "sim/SensorCaptureHost.h"
#include "sim/SensorCornerCheck.h"
#include "sim/SensorDevice.h"
#include "sim/SensorUser.h"
#include "sim/TempDirectory.h"

namespace orrin::sim {
namespace {

// One press of a sequence: where the centre ray met the floor (none: it missed), whether it was a
// door press, and the answer expected (none: no answer); or an undo.
struct SensorCheckStep {
    std::optional<Vec3> at;
    bool isDoor = false;
    std::optional<SensorCornerStatus> expected;
    bool undo = false;
};

struct SensorCheckCase {
    const char* name;
    std::vector<SensorCheckStep> steps;
};

constexpr auto kSensorFine = SensorCornerStatus::Fine;
constexpr auto kSensorHelp = SensorCornerStatus::SecondCornerHelp;

class SensorCornerCheckTest : public ::testing::TestWithParam<SensorCheckCase> {};

TEST_P(SensorCornerCheckTest, AnswersEachPressOfTheSequence) {
    SensorCornerCheck check;
    const std::vector<SensorCheckStep>& steps = GetParam().steps;
    for (size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].undo) {
            check.OnUndo();
            continue;
        }
        EXPECT_EQ(check.OnPress(steps[i].at, steps[i].isDoor, {}), steps[i].expected)
            << "press " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    SensorCaptureHostTest, SensorCornerCheckTest,
    ::testing::Values(
        SensorCheckCase{"ASquareIsFineWithTheSecondCornersHelpAndClosesOnTheFirst",
                        {{Vec3{-1, 0, -1}, false, kSensorFine},
                         {Vec3{1, 0, -1}, false, kSensorHelp},
                         {Vec3{1, 0, 1}, false, kSensorFine},
                         {Vec3{-1, 0, 1}, false, kSensorFine},
                         {Vec3{-0.95, 0, -0.95}, false, kSensorFine},
                         {Vec3{0, 0, 0}, false, std::nullopt}}},
        SensorCheckCase{
            "APressThatMissesTheFloorIsNotAnswered",
            {{std::nullopt, false, std::nullopt}, {Vec3{-1, 0, -1}, false, kSensorFine}}},
        SensorCheckCase{"FarBeyondTheRangeAsksForUndo",
                        {{Vec3{-1, 0, -1}, false, kSensorFine},
                         {Vec3{0, 0, 8.5}, false, SensorCornerStatus::Undo}}},
        SensorCheckCase{"OnTopOfTheLastCornerIsADuplicateAndUndoneTheNextIsChecked",
                        {{Vec3{-1, 0, -1}, false, kSensorFine},
                         {Vec3{1, 0, -1}, false, kSensorHelp},
                         {Vec3{1.02, 0, -1}, false, SensorCornerStatus::Duplicate},
                         {{}, false, std::nullopt, true},
                         {Vec3{1, 0, 1}, false, kSensorFine}}},
        SensorCheckCase{"ADoorNarrowerThanHalfAMetre",
                        {{Vec3{-1, 0, -1}, false, kSensorFine},
                         {Vec3{0, 0, -1}, true, kSensorHelp},
                         {Vec3{0.3, 0, -1}, true, SensorCornerStatus::DoorTooNarrow},
                         {{}, false, std::nullopt, true},
                         {Vec3{0.9, 0, -1}, true, kSensorFine}}},
        SensorCheckCase{"ADoorAsTheFirstCorner",
                        {{Vec3{-1, 0, -1}, true, SensorCornerStatus::DoorBeforeWall}}},
        SensorCheckCase{"ADoorBegunRightAtTheEndOfTheLast",
                        {{Vec3{-1, 0, -1}, false, kSensorFine},
                         {Vec3{0, 0, -1}, true, kSensorHelp},
                         {Vec3{0.9, 0, -1}, true, kSensorFine},
                         {Vec3{1.0, 0, -1}, true, SensorCornerStatus::WallAfterDoor}}},
        SensorCheckCase{"ADoorBegunAWallLengthAfterTheLastIsFine",
                        {{Vec3{-1, 0, -1}, false, kSensorFine},
                         {Vec3{0, 0, -1}, true, kSensorHelp},
                         {Vec3{0.9, 0, -1}, true, kSensorFine},
                         {Vec3{1.5, 0, -1}, true, kSensorFine}}},
        SensorCheckCase{"NearAnEarlierCornerThanTheLast",
                        {{Vec3{-1, 0, -1}, false, kSensorFine},
                         {Vec3{1, 0, -1}, false, kSensorHelp},
                         {Vec3{1, 0, 1}, false, kSensorFine},
                         {Vec3{0.9, 0, -0.9}, false, SensorCornerStatus::ProbableDuplicate}}},
        SensorCheckCase{"TheSecondCornersHelpComesOnceEvenAfterAnUndo",
                        {{Vec3{-1, 0, -1}, false, kSensorFine},
                         {Vec3{1, 0, -1}, false, kSensorHelp},
                         {{}, false, std::nullopt, true},
                         {Vec3{1, 0, -1.5}, false, kSensorFine}}},
        SensorCheckCase{"AnUndoWithNoCornerChangesNothing",
                        {{{}, false, std::nullopt, true},
                         {Vec3{-1, 0, -1}, true, SensorCornerStatus::DoorBeforeWall}}}),
    [](const ::testing::TestParamInfo<SensorCheckCase>& info) { return info.param.name; });

// The yaw and pitch that aim at a point give a centre ray that meets the floor there: the Euler
// convention the host sends is the one it checks corners with.
TEST(SensorCaptureHostTest, AimingAtAFloorPointPutsTheCentreRayOnIt) {
    const Vec3 eye{0.0, SensorDevice::kEyeHeight, 0.0};
    for (const Vec3 point : {Vec3{2, 0, 0}, Vec3{0, 0, 3}, Vec3{-1.5, 0, -2}, Vec3{0.4, 0, -0.3}}) {
        const SensorDevice::Angles angles = SensorDevice::AnglesTowards(eye, point);
        Vec3 hit;
        ASSERT_TRUE(SensorDevice::FloorHit(eye.y, {angles.pitch, angles.yaw, 0.0}, hit));
        EXPECT_NEAR(hit.x, point.x, 1e-9);
        EXPECT_NEAR(hit.z, point.z, 1e-9);
    }
    Vec3 hit;
    EXPECT_FALSE(SensorDevice::FloorHit(1.6, {0.0, 30.0, 0.0}, hit)) << "level";
    EXPECT_FALSE(SensorDevice::FloorHit(1.6, {-10.0, 30.0, 0.0}, hit)) << "looking up";
}

TEST(SensorCaptureHostTest, ThePhoneTurnsAtItsSpeedAndSettlesOnTheAim) {
    Noise still(NoiseLevel::None, 1);
    SensorDevice device({0.0, 0.0}, {0.0, 0.0}, still);
    device.AimAt({0.0, 0.0, -2.0});  // behind: a half turn
    device.Step(1.0);
    EXPECT_NEAR(std::fabs(device.yaw()), SensorDevice::kTurnSpeed, 1e-9);
    EXPECT_FALSE(device.SettledFor(0.01));
    device.Step(1.0);
    device.Step(0.5);
    EXPECT_NEAR(std::fabs(device.yaw()), 180.0, 1e-9);
    EXPECT_TRUE(device.SettledFor(0.5));
    const SensorPose pose = device.Report();
    EXPECT_EQ(pose.position.y, SensorDevice::kEyeHeight);
    EXPECT_EQ(pose.eulerDegrees.x, device.pitch());
}

TEST(SensorCaptureHostTest, FramesThatAreNotTheAnnouncedJpegAreInvalid) {
    JpegFrameCheck check;
    EXPECT_FALSE(check.CheckBytes({}).valid);
    EXPECT_FALSE(check.CheckBytes({0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F'}).valid);
    EXPECT_FALSE(check.CheckBytes(std::vector<unsigned char>(64, 0x55)).valid);

    const TempDirectory directory;
    const std::string path = directory.path() + "/frame.jpg";
    EXPECT_EQ(check.CheckFile(path, 10).error, "the frame file is missing");
    {
        std::ofstream file(path, std::ios::binary);
        file << "not a jpeg";
    }
    const JpegFrameCheck::Frame wrongCount = check.CheckFile(path, 11);
    EXPECT_FALSE(wrongCount.valid);
    EXPECT_EQ(wrongCount.error, "the frame file holds 10 bytes, not the 11 the call gives");
    EXPECT_EQ(check.CheckFile(path, 10).error, "not a JPEG header");
}

// Convex rooms: their centroid. The angled room: a spot that sees every corner of its loop. A
// room whose wings hide corners from each other has none.
TEST(SensorCaptureHostTest, TheUserStandsWhereEveryCornerIsInView) {
    Room square;
    square.corners = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    const std::optional<Vec2> centre = SensorUser::ChooseSpot(square);
    ASSERT_TRUE(centre.has_value());
    EXPECT_NEAR(centre->x, 2.0, 1e-9);
    EXPECT_NEAR(centre->z, 2.0, 1e-9);

    for (const char* name : {"angled", "irregular"}) {
        Room room;
        std::string error;
        ASSERT_TRUE(RoomFile::BuiltIn(name, room, error)) << error;
        const std::optional<Vec2> spot = SensorUser::ChooseSpot(room);
        if (std::string(name) == "irregular") {
            EXPECT_FALSE(spot.has_value());
            continue;
        }
        ASSERT_TRUE(spot.has_value()) << name;
        for (const ExpectedCorner& corner : room.ExpectedCorners(0)) {
            EXPECT_TRUE(SensorUser::InView(room, *spot, corner.position)) << name;
        }
    }

    // An L whose centroid lies in the wing of one arm: from there the far arm's end is hidden.
    Room ell;
    ell.corners = {{0, 0}, {6, 0}, {6, 1}, {1, 1}, {1, 6}, {0, 6}};
    EXPECT_FALSE(SensorUser::InView(ell, {3.0, 0.5}, {0.0, 6.0}));
    const std::optional<Vec2> corner = SensorUser::ChooseSpot(ell);
    ASSERT_TRUE(corner.has_value());
    for (const Vec2 point : ell.corners) {
        EXPECT_TRUE(SensorUser::InView(ell, *corner, point));
    }
}

// The set-up carries the camera's optics: fields of view in thousandths of a radian, the focal
// length and sensor size in millimetres, and the ceiling.
TEST(SensorCaptureHostTest, TheCameraSetUpCarriesTheDeviceOptics) {
    const std::string text = SensorCaptureHost::ConfigMessage(DeviceCamera{}, 2.5);
    simdjson::dom::parser parser;
    simdjson::dom::element message;
    ASSERT_EQ(parser.parse(text).get(message), simdjson::SUCCESS) << text;
    EXPECT_EQ(message["Type"].get_int64().value(), 9);
    EXPECT_DOUBLE_EQ(message["FovX"].get_double().value(),
                     std::round(2000.0 * std::atan(720.0 / 1450.0)));
    EXPECT_DOUBLE_EQ(message["FovY"].get_double().value(),
                     std::round(2000.0 * std::atan(960.0 / 1450.0)));
    const double focal = message["FocalLength"].get_double().value();
    const double sensorX = message["SensorSizeX"].get_double().value();
    const double sensorY = message["SensorSizeY"].get_double().value();
    EXPECT_NEAR(2.0 * std::atan(sensorX / (2.0 * focal)), 2.0 * std::atan(720.0 / 1450.0), 1e-9);
    EXPECT_NEAR(sensorY / sensorX, 1920.0 / 1440.0, 1e-9);
    EXPECT_DOUBLE_EQ(message["CeilingHeight"].get_double().value(), 2.5);
}

}  // namespace
}  // namespace orrin::sim
