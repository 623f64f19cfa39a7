// The simulated recogniser: where a world point lands on the screen by the mapping the module's
// camera shares, which corners it reports and how sure it is of them, what the screen centre
// sees, and its noise, which is off at noise level none.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <simdjson.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "orrin/orrin.h"
#include "sim/CaptureMode.h"
#include "sim/CornerRecogniser.h"
#include "sim/FrameCamera.h"
#include "sim/Quat.h"
#include "sim/RoomFile.h"
#include "sim/ScreenProjection.h"
#include "sim/SimAssets.h"
#include "sim/SimHost.h"
#include "support/TestHost.h"

namespace orrin::sim {
namespace {

FrameCamera RecogCamera(Vec3 position, Quat rotation, double cx, double cy, double focal = 1000) {
    FrameCamera camera;
    camera.fx = focal;
    camera.fy = focal;
    camera.cx = cx;
    camera.cy = cy;
    camera.position = position;
    camera.rotation = rotation;
    return camera;
}

// A camera held at `eye` over room point `stand`, its screen centre on room point `target` (y the
// height above the floor), as the simulated device holds it.
FrameCamera RecogCameraAiming(const Room& room, Vec2 stand, Vec3 target) {
    const Vec3 eye = room.ToWorld(stand, room.start.eye);
    const Vec3 at = room.ToWorld({target.x, target.z}, target.y);
    const Vec3 to = at - eye;
    const double yaw = std::atan2(to.x, to.z) * 180.0 / std::numbers::pi;
    const double pitch = std::atan2(-to.y, to.HorizontalLength()) * 180.0 / std::numbers::pi;
    return RecogCamera(eye, Quat::FromYawPitchRoll(yaw, pitch, 0.0), 720, 960, 1450);
}

const ScreenMapping kRecogPortrait{1440, 1920, 1080, 1920};

TEST(ScreenProjectionTest, APointLandsWhereTheImageScaledAndCroppedToTheScreenShowsIt) {
    struct Case {
        const char* what;
        ScreenMapping mapping;
        double cx, cy;
        Vec3 position;
        double yawDegrees;
        Vec3 point;
        std::optional<Vec2> fraction;  // x from the left, y from the bottom
    };
    const Case cases[] = {
        // A portrait image wider than the portrait screen: s = 1, the sides cut.
        {"portrait, right of centre",
         kRecogPortrait,
         720,
         960,
         {},
         0,
         {0.5, 0, 2},
         Vec2{790.0 / 1080, 0.5}},
        {"portrait, above centre",
         kRecogPortrait,
         720,
         960,
         {},
         0,
         {0, 0.5, 2},
         Vec2{0.5, 1 - 710.0 / 1920}},
        // A landscape image taller than the landscape screen: s = 1, top and bottom cut.
        {"landscape, below centre",
         {1920, 1440, 1920, 1080},
         960,
         720,
         {},
         0,
         {0, -0.5, 2},
         Vec2{0.5, 1 - 790.0 / 1080}},
        // An image narrower than the screen: s = 1080 / 960, top and bottom cut.
        {"narrower image",
         {960, 1920, 1080, 1920},
         480,
         960,
         {},
         0,
         {0.2, 0, 2},
         Vec2{(540 + 100 * 1.125) / 1080, 0.5}},
        // A 4:3 landscape image under a portrait screen: s = 1920 / 1080, the sides cut hard.
        {"wide image, portrait screen",
         {1440, 1080, 1080, 1920},
         720,
         540,
         {},
         0,
         {0.1, 0.1, 2},
         Vec2{(540 + 50 * 1920.0 / 1080) / 1080, 1 - (960 - 50 * 1920.0 / 1080) / 1920}},
        // The principal point off the image's centre moves the axis off the screen's.
        {"principal point off centre",
         kRecogPortrait,
         700,
         1000,
         {},
         0,
         {0, 0, 2},
         Vec2{520.0 / 1080, 1 - 1000.0 / 1920}},
        // Turned right a quarter: forward is +x and the camera's right is -z.
        {"turned, ahead", kRecogPortrait, 720, 960, {1, 1.5, 0}, 90, {3, 1.5, 0}, Vec2{0.5, 0.5}},
        {"turned, to its right",
         kRecogPortrait,
         720,
         960,
         {1, 1.5, 0},
         90,
         {3, 1.5, -0.5},
         Vec2{790.0 / 1080, 0.5}},
        // Left out: behind the camera, in its plane, and in the image but cropped off the screen.
        {"behind", kRecogPortrait, 720, 960, {}, 0, {0, 0, -2}, std::nullopt},
        {"in the camera's plane", kRecogPortrait, 720, 960, {}, 0, {1, 0, 0}, std::nullopt},
        {"cropped off the side", kRecogPortrait, 720, 960, {}, 0, {1.16, 0, 2}, std::nullopt},
        {"below the screen", kRecogPortrait, 720, 960, {}, 0, {0, -2.1, 2}, std::nullopt},
    };
    for (const Case& c : cases) {
        const FrameCamera camera =
            RecogCamera(c.position, Quat::AngleAxis(c.yawDegrees, {0, 1, 0}), c.cx, c.cy);
        const std::optional<Vec2> got = ScreenProjection::ToFraction(camera, c.mapping, c.point);
        ASSERT_EQ(got.has_value(), c.fraction.has_value()) << c.what;
        if (got) {
            EXPECT_NEAR(got->x, c.fraction->x, 1e-9) << c.what;
            EXPECT_NEAR(got->z, c.fraction->z, 1e-9) << c.what;
            // And the ray through that pixel goes back through the point.
            const ScreenPixel pixel{got->x * c.mapping.screenWidth,
                                    (1 - got->z) * c.mapping.screenHeight};
            const Vec3 ray = ScreenProjection::RayThrough(camera, c.mapping, pixel);
            const Vec3 to = c.point - c.position;
            const double scale = to.Length() / ray.Length();
            EXPECT_NEAR((ray * scale - to).Length(), 0.0, 1e-9) << c.what;
        }
    }
}

TEST(FrameCameraTest, ReadsTheCameraInformationAndRefusesAnIncompleteOne) {
    FrameCamera camera;
    std::string error;
    ASSERT_TRUE(FrameCamera::Parse(
        R"({"CameraFocalLength":{"x":1450,"y":1440},"CameraPrincipalPoint":{"x":720,"y":960},)"
        R"("CameraPosition":{"x":1,"y":2,"z":3},)"
        R"("CameraRotation":{"x":0,"y":0,"z":0,"w":2,"eulerAngles":{"x":0,"y":0,"z":0}}})",
        camera, error))
        << error;
    EXPECT_EQ(camera.fx, 1450);
    EXPECT_EQ(camera.fy, 1440);
    EXPECT_EQ(camera.cy, 960);
    EXPECT_EQ(camera.position, (Vec3{1, 2, 3}));
    EXPECT_EQ(camera.rotation.w, 1.0) << "normalised";

    for (
        const char* bad :
        {"[]", R"({"CameraFocalLength":{"x":1,"y":1}})",
         R"({"CameraFocalLength":{"x":0,"y":0},"CameraPrincipalPoint":{"x":1,"y":1},)"
         R"("CameraPosition":{"x":1,"y":2,"z":3},"CameraRotation":{"x":0,"y":0,"z":0,"w":1}})",
         R"({"CameraFocalLength":{"x":1,"y":1},"CameraPrincipalPoint":{"x":1,"y":1},)"
         R"("CameraPosition":{"x":1,"y":"2","z":3},"CameraRotation":{"x":0,"y":0,"z":0,"w":1}})"}) {
        error.clear();
        EXPECT_FALSE(FrameCamera::Parse(bad, camera, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

class CornerRecogniserTest : public ::testing::Test {
protected:
    CornerRecogniserTest() {
        std::string error;
        EXPECT_TRUE(RoomFile::BuiltIn("default", room, error)) << error;
    }
    CornerRecogniser Exact(std::uint64_t seed = 1) const {
        return CornerRecogniser(room, RecogniserNoise::Of(NoiseLevel::None), seed, kRecogPortrait);
    }
    Vec3 Corner(int i) const { return room.ToWorld(room.corners[static_cast<size_t>(i)], 0.0); }

    Room room;
};

TEST_F(CornerRecogniserTest, ACornerAimedAtFromAStepBackIsReportedFirstExactlyWhereItShows) {
    CornerRecogniser recogniser = Exact();
    // A step back into the room from corner 1 (5, 0), aiming at it.
    const FrameCamera camera = RecogCameraAiming(room, {4.3, 0.7}, {5, 0, 0});
    const RecogniserReport report = recogniser.Recognise(camera);
    ASSERT_FALSE(report.corners.empty());
    const std::optional<Vec2> shows =
        ScreenProjection::ToFraction(camera, kRecogPortrait, Corner(1));
    ASSERT_TRUE(shows);
    EXPECT_NEAR(report.corners[0].x, 0.5, 1e-9);
    EXPECT_NEAR(report.corners[0].y, 0.5, 1e-9);
    EXPECT_NEAR(report.corners[0].x, shows->x, 1e-12);
    EXPECT_GT(report.corners[0].z, 0.7) << "near and straight ahead";
    for (size_t i = 1; i < report.corners.size(); ++i) {
        EXPECT_LE(report.corners[i].z, report.corners[i - 1].z) << "best first";
    }
    EXPECT_EQ(report.classification, "corner");

    // Its two walls' floor lines, half a metre out along each.
    ASSERT_EQ(report.intersections.size(), 2u);
    const Vec3 alongWall1 = room.ToWorld({5, 0.5}, 0.0);
    const Vec3 alongWall0 = room.ToWorld({4.5, 0}, 0.0);
    const std::optional<Vec2> first =
        ScreenProjection::ToFraction(camera, kRecogPortrait, alongWall1);
    const std::optional<Vec2> second =
        ScreenProjection::ToFraction(camera, kRecogPortrait, alongWall0);
    ASSERT_TRUE(first && second);
    EXPECT_NEAR(report.intersections[0].x, first->x, 1e-12);
    EXPECT_NEAR(report.intersections[1].z, second->z, 1e-12);
}

TEST_F(CornerRecogniserTest, ConfidenceFallsWithDistanceAndAngleAndFarCornersGoUnreported) {
    EXPECT_NEAR(CornerRecogniser::Confidence(1.0, 0.0), CornerRecogniser::kBestConfidence, 1e-12);
    EXPECT_LT(CornerRecogniser::Confidence(2.5, 0.0), CornerRecogniser::Confidence(1.8, 0.0));
    EXPECT_LT(CornerRecogniser::Confidence(1.8, 30.0), CornerRecogniser::Confidence(1.8, 0.0));
    EXPECT_EQ(CornerRecogniser::Confidence(4.0, 0.0), 0.0);

    // From the middle of the long leg, looking along the floor towards corner 1 five metres on:
    // the far corner is on the screen but too far to report.
    CornerRecogniser recogniser = Exact();
    const FrameCamera camera = RecogCameraAiming(room, {0.5, 1.5}, {5, 0.5, 0});
    ASSERT_TRUE(ScreenProjection::ToFraction(camera, kRecogPortrait, Corner(1)));
    for (const Vec3& corner : recogniser.Recognise(camera).corners) {
        EXPECT_GE(corner.z, CornerRecogniser::kFaintest);
    }
    EXPECT_TRUE(recogniser.Recognise(camera).corners.empty());
}

TEST_F(CornerRecogniserTest, ACornerBehindAWallIsNotReported) {
    CornerRecogniser recogniser = Exact();
    // Beside the L's inner corner (3, 3), looking at corner 4 (3, 5) through wall 2.
    const FrameCamera camera = RecogCameraAiming(room, {4.5, 2.8}, {3, 0, 5});
    ASSERT_TRUE(ScreenProjection::ToFraction(camera, kRecogPortrait, Corner(4)));
    const RecogniserReport report = recogniser.Recognise(camera);
    const std::optional<Vec2> hidden =
        ScreenProjection::ToFraction(camera, kRecogPortrait, Corner(4));
    for (const Vec3& corner : report.corners) {
        EXPECT_FALSE(std::fabs(corner.x - hidden->x) < 1e-9 &&
                     std::fabs(corner.y - hidden->z) < 1e-9);
    }
}

TEST_F(CornerRecogniserTest, TheScreenCentreIsClassifiedWithTheTextsTheModuleMaps) {
    CornerRecogniser recogniser = Exact();
    struct Case {
        Vec2 stand;
        Vec3 target;
        const char* seen;
    };
    const Case cases[] = {
        {{2.5, 1.5}, {2.5, 0, 2.5}, "floor"},    {{1.5, 4.0}, {1.5, 0, 4.9}, "floor"},
        {{0.7, 0.7}, {0.05, 0, 0.05}, "corner"}, {{2.5, 1.5}, {4.0, 1.2, 0}, "wall"},
        {{1.5, 1.5}, {1.45, 1.0, 0}, "door"},    {{2.5, 1.5}, {2.5, 2.5, 1.0}, "ceil"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(recogniser.Recognise(RecogCameraAiming(room, c.stand, c.target)).classification,
                  c.seen)
            << c.stand.x << ", " << c.stand.z;
    }
}

// Without noise every frame from a pose gives the same report, every corner where it shows and
// nothing made up; with the default noise some corners are missed, some made up, and the rest
// move by a few pixels.
TEST_F(CornerRecogniserTest, NoiseNoneIsExactAndTheDefaultNoiseMissesMovesAndMakesUpCorners) {
    CornerRecogniser exact = Exact(7);
    CornerRecogniser noisy(room, RecogniserNoise::Of(NoiseLevel::Default), 7, kRecogPortrait);
    EXPECT_EQ(RecogniserNoise::Of(NoiseLevel::None).pixelSigma, 0.0);
    EXPECT_EQ(RecogniserNoise::Of(NoiseLevel::None).missRate, 0.0);
    EXPECT_EQ(RecogniserNoise::Of(NoiseLevel::None).falsePositiveRate, 0.0);
    // Each axis's draw is cut at 2.5 standard deviations.
    const double kLargestMove =
        std::sqrt(2.0) * 2.5 * RecogniserNoise::Of(NoiseLevel::Default).pixelSigma;
    int missed = 0;
    int madeUp = 0;
    int moved = 0;
    double largestMove = 0.0;
    for (int frame = 0; frame < 400; ++frame) {
        const int corner = frame % room.WallCount();
        const Vec2 at = room.corners[static_cast<size_t>(corner)];
        const Vec2 inward = (room.WallInward(corner) +
                             room.WallInward((corner + room.WallCount() - 1) % room.WallCount()))
                                .Normalized();
        const double back = 0.7 + 0.01 * (frame % 50);
        const FrameCamera camera = RecogCameraAiming(room, at + inward * back, {at.x, 0, at.z});
        const RecogniserReport truth = exact.Recognise(camera);
        const RecogniserReport again = exact.Recognise(camera);
        ASSERT_EQ(truth.Json(), again.Json());
        ASSERT_FALSE(truth.corners.empty());
        EXPECT_NEAR(truth.corners[0].x, 0.5, 1e-9);

        const RecogniserReport seen = noisy.Recognise(camera);
        size_t matched = 0;
        for (const Vec3& reported : seen.corners) {
            double nearest = 1e9;
            for (const Vec3& real : truth.corners) {
                nearest = std::min(nearest, std::hypot((reported.x - real.x) * 1080,
                                                       (reported.y - real.y) * 1920));
            }
            if (nearest > 3 * kLargestMove) {
                ++madeUp;
            } else {
                ++matched;
                largestMove = std::max(largestMove, nearest);
                moved += nearest > 0.0 ? 1 : 0;
            }
        }
        missed += static_cast<int>(truth.corners.size() - std::min(matched, truth.corners.size()));
    }
    EXPECT_GT(moved, 0);
    EXPECT_LE(largestMove, kLargestMove + 1e-6);
    EXPECT_GT(madeUp, 0);
    EXPECT_GT(missed, 0);
}

TEST_F(CornerRecogniserTest, TheReportIsATypeFiveMessage) {
    RecogniserReport report;
    report.corners = {{0.25, 0.75, 0.9}, {0.5, 0.5, 0.3}};
    report.intersections = {{0.2, 0.7}};
    report.classification = "corner";
    report.imageWidth = 640;
    report.imageHeight = 480;
    simdjson::dom::parser parser;
    simdjson::dom::element message;
    ASSERT_EQ(parser.parse(report.Json()).get(message), simdjson::SUCCESS) << report.Json();
    EXPECT_EQ(int64_t(message["Type"]), 5);
    EXPECT_EQ(simdjson::dom::array(message["ListCorners"]).size(), 2u);
    EXPECT_DOUBLE_EQ(double(message["ListCorners"].at(0)["y"]), 0.75);
    EXPECT_DOUBLE_EQ(double(message["ListCorners"].at(1)["z"]), 0.3);
    EXPECT_DOUBLE_EQ(double(message["ListCornerIntersections"].at(0)["y"]), 0.7);
    EXPECT_EQ(std::string_view(message["ContextAwarenessClassification"]), "corner");
    EXPECT_EQ(int64_t(message["OriginalImageWidth"]), 640);
}

// The host takes a corner frame whose bytes are in the data directory and answers it after the
// latency; a frame without its file, or with a file of another size, is one error and no answer.
TEST_F(CornerRecogniserTest, TheHostAnswersACornerFrameAfterTheLatencyAndRefusesOneWithoutItsFile) {
    testing::TempDir dataDir;
    const std::string dir = dataDir.str();
    Transcript transcript;
    SimHost host(transcript, SimAssets::EnglishTranslations());
    CornerRecogniser recogniser = Exact();
    host.AttachRecogniser(&recogniser, dir);
    orrin_options options = ORRIN_OPTIONS_INIT;
    options.data_dir = dir.c_str();
    options.screen_width = 1080;
    options.screen_height = 1920;
    orrin_module* module = orrin_create(&options, &host.callbacks());
    ASSERT_NE(module, nullptr);
    ASSERT_EQ(host.SendFirstMessage(module), ORRIN_OK);
    host.Turn(module, 0.0);

    const std::string cameraJson =
        R"({"CameraFocalLength":{"x":1450,"y":1450},"CameraPrincipalPoint":{"x":720,"y":960},)"
        R"("CameraPosition":{"x":0,"y":0,"z":0},"CameraRotation":{"x":0,"y":0,"z":0,"w":1}})";
    const auto call = [&](int32_t length) {
        orrin_value args[9]{};
        args[0].kind = ORRIN_VALUE_NULL;
        for (int i = 1; i <= 3; ++i) {
            args[i].kind = ORRIN_VALUE_INT;
        }
        args[1].integer = length;
        args[2].integer = 4;
        args[3].integer = 2;
        for (int i = 4; i < 9; ++i) {
            args[i].kind = ORRIN_VALUE_STRING;
            args[i].string = i == 7 ? cameraJson.c_str() : "{}";
        }
        host.callbacks().call(host.callbacks().user, "sendCornerDetectionTexture", args, 9);
    };

    call(24);
    EXPECT_THAT(host.errors(), ::testing::ElementsAre(::testing::HasSubstr("is missing")));
    std::ofstream(dir + "/ar_ai_corners.tex", std::ios::binary) << std::string(24, 'x');
    call(25);
    EXPECT_EQ(host.errors().size(), 2u);
    EXPECT_EQ(recogniser.framesSeen(), 0);

    host.Turn(module, 1.0);
    call(24);
    EXPECT_EQ(recogniser.framesSeen(), 1);
    host.Turn(module, 1.0 + CornerRecogniser::kLatencySeconds / 2);
    EXPECT_EQ(recogniser.reportsSent(), 0);
    host.Turn(module, 1.0 + CornerRecogniser::kLatencySeconds);
    EXPECT_EQ(recogniser.reportsSent(), 1);
    EXPECT_EQ(recogniser.reportsRefused(), 0);
    EXPECT_EQ(host.errors().size(), 2u);
    orrin_destroy(module);
}

TEST(CaptureModeTest, EveryModeRunsWithTheShippedConfigurationAndItsSwitchesOn) {
    const struct {
        CaptureMode mode;
        bool circle;
    } cases[] = {{CaptureMode::Hand, false}, {CaptureMode::Circle, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(CaptureModes::Name(c.mode)));
        std::string text;
        std::string error;
        ASSERT_TRUE(CaptureModes::ConfigText(c.mode, text, error)) << error;
        simdjson::dom::parser parser;
        simdjson::dom::element config;
        ASSERT_EQ(parser.parse(text).get(config), simdjson::SUCCESS);
        EXPECT_TRUE(bool(config["IsWindoorsEnabled"])) << "the doors and windows in every mode";
        EXPECT_EQ(bool(config["IsUsingTandorCircleMode"]), c.circle);
        EXPECT_FALSE(bool(config["IsUsingNativeAnimations"])) << "the rest as shipped";
    }
    CaptureMode mode = CaptureMode::Hand;
    EXPECT_TRUE(CaptureModes::Parse("circle", mode));
    EXPECT_EQ(mode, CaptureMode::Circle);
    EXPECT_FALSE(CaptureModes::Parse("Circle", mode));
}

}  // namespace
}  // namespace orrin::sim
