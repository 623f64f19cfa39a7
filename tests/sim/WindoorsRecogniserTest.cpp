// The simulated doors-and-windows recogniser: which opening a frame of the step shows, and the
// answer it makes of it.

#include <gtest/gtest.h>

#include <simdjson.h>

#include <gmock/gmock.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "orrin/orrin.h"
#include "sim/RoomFile.h"
#include "sim/SimAssets.h"
#include "sim/SimHost.h"
#include "sim/SymbolCatalogue.h"
#include "sim/WindoorsRecogniser.h"
#include "support/TestHost.h"

namespace orrin::sim {
namespace {

const ScreenMapping kWindoorsPortrait{1440, 1920, 1080, 1920};

// A camera at eye height over `stand` with its screen centre on room point `target` (y the
// height above the floor), turned +90° about its view axis as the step sends it in portrait
// when `turned`.
FrameCamera WindoorsCamera(const Room& room, Vec2 stand, Vec3 target, bool turned) {
    FrameCamera camera;
    camera.fx = camera.fy = 1450;
    camera.cx = 720;
    camera.cy = 960;
    camera.position = room.ToWorld(stand, room.start.eye);
    const Vec3 to = room.ToWorld({target.x, target.z}, target.y) - camera.position;
    const double yaw = std::atan2(to.x, to.z) * 180.0 / std::numbers::pi;
    const double pitch = std::atan2(-to.y, to.HorizontalLength()) * 180.0 / std::numbers::pi;
    camera.rotation = Quat::FromYawPitchRoll(yaw, pitch, 0.0);
    if (turned) {
        camera.rotation = camera.rotation * Quat::AngleAxis(90.0, {0.0, 0.0, 1.0});
    }
    return camera;
}

TEST(WindoorsRecogniserTest, TheAnswerIsTheOpeningTheFrameShowsOnTheAimedWall) {
    Room room;
    std::string error;
    ASSERT_TRUE(RoomFile::BuiltIn("default", room, error)) << error;
    // The default room's first window: wall 1 (x = 5, z from 0 to 3), 0.8 to 2.2 along it,
    // 0.9 to 2.1 high; its centre at (5, 1.5), 1.5 high.
    const Vec3 windowCentre{5.0, 1.5, 1.5};
    const Vec3 wallOneNormal{-1.0, 0.0, 0.0};
    const Vec3 aimed = room.ToWorld({5.0, 1.5}, 1.25);  // the step sends the wall's half height
    const Vec3 doorAimed = room.ToWorld({1.45, 0.0}, 1.25);
    const struct {
        const char* what;
        Vec2 stand;
        Vec3 target;
        Vec3 sentPoint;
        Vec3 sentNormal;
        bool turned;
        int opening;  // -1: nothing found
    } cases[] = {
        {"in view, as the step sends it", {2.8, 1.5}, windowCentre, aimed, wallOneNormal, true, 1},
        {"the normal the other way round", {2.8, 1.5}, windowCentre, aimed, {1, 0, 0}, true, 1},
        {"too near to see it whole", {4.5, 1.5}, windowCentre, aimed, wallOneNormal, true, -1},
        {"looking away from it", {2.8, 1.5}, {2.8, 1.0, 0.0}, aimed, wallOneNormal, true, -1},
        {"another wall's normal", {2.8, 1.5}, windowCentre, aimed, {0, 0, 1}, true, -1},
        {"a point on no wall",
         {2.8, 1.5},
         windowCentre,
         room.ToWorld({4.0, 1.5}, 1.25),
         wallOneNormal,
         true,
         -1},
        // The door (wall 0, z = 0, 1.0 to 1.9 along, 2.05 high) fits the portrait screen from
        // 2 m upright, not turned on its side.
        {"a door, upright", {1.45, 2.0}, {1.45, 1.025, 0.0}, doorAimed, {0, 0, -1}, true, 0},
        {"the rotation not turned for portrait",
         {1.45, 2.0},
         {1.45, 1.025, 0.0},
         doorAimed,
         {0, 0, -1},
         false,
         -1},
        {"the heater under it, aimed at",
         {2.8, 1.5},
         {5.0, 0.45, 1.5},
         aimed,
         wallOneNormal,
         true,
         4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WindoorsRecogniser recogniser(room, {}, 1, kWindoorsPortrait);
        const FrameCamera camera = WindoorsCamera(room, c.stand, c.target, c.turned);
        const WindoorsAnswer answer = recogniser.Recognise(c.sentPoint, c.sentNormal, camera);
        EXPECT_EQ(answer.found, c.opening >= 0);
        EXPECT_EQ(answer.opening, c.opening);
        if (c.opening < 0) {
            continue;
        }
        const Opening& seen = room.openings[static_cast<size_t>(c.opening)];
        // Exact without noise: the top corner at the near edge, the bottom one at the far edge.
        const Vec3 top = room.ToWorld(room.PointOnWall(seen.wall, seen.offset), seen.top);
        const Vec3 bottom =
            room.ToWorld(room.PointOnWall(seen.wall, seen.offset + seen.width), seen.bottom);
        EXPECT_EQ(answer.top, top);
        EXPECT_EQ(answer.bottom, bottom);
        EXPECT_EQ(answer.objectType, Room::KindName(seen.kind));
        EXPECT_EQ(answer.subType, SymbolCatalogue::Shipped().SymbolOf(seen));

        simdjson::dom::parser parser;
        simdjson::dom::element message;
        ASSERT_EQ(parser.parse(answer.Json()).get(message), simdjson::SUCCESS);
        EXPECT_EQ(int64_t(message["Type"]), 1);
        EXPECT_TRUE(bool(message["HasDetectedSomething"]));
        EXPECT_DOUBLE_EQ(double(message["TopY"]), top.y);
        EXPECT_EQ(std::string_view(message["WallItemId"]), "sim-item-1");
    }
}

TEST(WindoorsRecogniserTest, MissesAndWrongTypesComeAtTheirRates) {
    Room room;
    std::string error;
    ASSERT_TRUE(RoomFile::BuiltIn("default", room, error)) << error;
    const FrameCamera camera = WindoorsCamera(room, {2.8, 1.5}, {5.0, 1.5, 1.5}, true);
    const Vec3 aimed = room.ToWorld({5.0, 1.5}, 1.25);
    const struct {
        const char* what;
        WindoorsNoise noise;
        bool found;
        std::string objectType;
    } cases[] = {
        {"always missed", {0.0, 1.0, 0.0}, false, ""},
        {"always the wrong type", {0.0, 0.0, 1.0}, true, "door"},
        {"exact", {}, true, "window"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WindoorsRecogniser recogniser(room, c.noise, 3, kWindoorsPortrait);
        const WindoorsAnswer answer = recogniser.Recognise(aimed, {-1, 0, 0}, camera);
        EXPECT_EQ(answer.found, c.found);
        EXPECT_EQ(answer.objectType, c.objectType);
        if (answer.found) {
            EXPECT_EQ(answer.subType,
                      SymbolCatalogue::Shipped()
                          .Symbols(c.objectType == "door" ? OpeningKind::Door : OpeningKind::Window)
                          .front())
                << "a symbol of the type it names";
        } else {
            EXPECT_EQ(answer.Json(), R"({"Type":1,"HasDetectedSomething":false})");
        }
    }
}

// The host takes a doors-and-windows frame whose bytes are in the data directory and answers it
// on a later turn, after the latency; a frame it cannot read is one error and no answer.
TEST(WindoorsRecogniserTest, TheHostAnswersAFrameAfterTheLatencyAndRefusesOneItCannotRead) {
    testing::TempDir dataDir;
    const std::string dir = dataDir.str();
    Room room;
    std::string error;
    ASSERT_TRUE(RoomFile::BuiltIn("default", room, error)) << error;
    Transcript transcript;
    SimHost host(transcript, SimAssets::EnglishTranslations());
    WindoorsRecogniser recogniser(room, {}, 1, kWindoorsPortrait);
    host.AttachWindoorsRecogniser(&recogniser, dir);
    orrin_options options = ORRIN_OPTIONS_INIT;
    options.data_dir = dir.c_str();
    options.screen_width = 1080;
    options.screen_height = 1920;
    orrin_module* module = orrin_create(&options, &host.callbacks());
    ASSERT_NE(module, nullptr);

    const std::string camera =
        R"({"CameraFocalLength":{"x":1450,"y":1450},"CameraPrincipalPoint":{"x":720,"y":960},)"
        R"("CameraPosition":{"x":0,"y":0,"z":0},"CameraRotation":{"x":0,"y":0,"z":0,"w":1}})";
    const std::string point = R"({"x":0,"y":-0.25,"z":-1})";
    const std::string normal = R"({"x":0,"y":0,"z":-1})";
    const auto call = [&](int32_t length, int32_t argc, const std::string& aimed,
                          const std::string& cameraJson) {
        orrin_value args[7]{};
        args[0].kind = ORRIN_VALUE_NULL;
        for (int i = 1; i <= 3; ++i) {
            args[i].kind = ORRIN_VALUE_INT;
            args[i].integer = i == 1 ? length : 4;
        }
        const std::string* texts[] = {&aimed, &normal, &cameraJson};
        for (int i = 4; i < 7; ++i) {
            args[i].kind = ORRIN_VALUE_STRING;
            args[i].string = texts[i - 4]->c_str();
        }
        host.callbacks().call(host.callbacks().user, "sendTexture", args, argc);
    };

    const struct {
        const char* what;
        bool writeFile;
        int32_t length;
        int32_t argc;
        std::string aimed;
        std::string camera;
        const char* error;
    } refused[] = {
        {"no image file", false, 48, 7, point, camera, "is missing"},
        {"a file of another size", true, 49, 7, point, camera, "does not hold the 49 bytes"},
        {"an argument short", true, 48, 6, point, camera, "did not carry"},
        {"an aimed point that is no vector", true, 48, 7, R"({"x":0})", camera, "{x, y, z}"},
        {"a camera without its focal length", true, 48, 7, point, "{}", "sendTexture: "},
    };
    size_t errors = 0;
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        if (c.writeFile) {
            std::ofstream(dir + "/ar_ai.tex", std::ios::binary) << std::string(48, 'x');
        }
        call(c.length, c.argc, c.aimed, c.camera);
        ASSERT_EQ(host.errors().size(), ++errors);
        EXPECT_THAT(host.errors().back(), ::testing::HasSubstr(c.error));
    }
    EXPECT_EQ(recogniser.framesSeen(), 0);

    host.Turn(module, 1.0);
    call(48, 7, point, camera);
    EXPECT_EQ(recogniser.framesSeen(), 1);
    EXPECT_EQ(recogniser.answersSent() + recogniser.answersRefused(), 0) << "never inside the call";
    host.Turn(module, 1.0 + WindoorsRecogniser::kLatencySeconds / 2);
    EXPECT_EQ(recogniser.answersSent() + recogniser.answersRefused(), 0);
    host.Turn(module, 1.0 + WindoorsRecogniser::kLatencySeconds);
    EXPECT_EQ(recogniser.answersSent() + recogniser.answersRefused(), 1);
    // Outside the AR capture the module refuses the answer with a line of its own; the host
    // adds none.
    for (size_t i = errors; i < host.errors().size(); ++i) {
        EXPECT_THAT(host.errors()[i], ::testing::Not(::testing::StartsWith("host:")));
    }
    orrin_destroy(module);
}

}  // namespace
}  // namespace orrin::sim
