// The simulator's pictures: which frames --frames draws, what is under the module's drawing, that
// drawing leaves the capture as it was, and the refusals of bad picture arguments. The simulated
// camera image's painting order is checked on its own.

#include <cairo.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "orrin_render/FrameRenderer.h"
#include "sim/CameraBackground.h"
#include "sim/FrameWriter.h"
#include "sim/PhotoPaths.h"
#include "sim/RoomFile.h"
#include "sim/SimCommand.h"
#include "support/TestHost.h"

namespace orrin::sim {
namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

struct Row {
    std::string file;
    long frame = 0;
    std::string step;
    std::string why;
};

std::vector<Row> ReadIndex(const fs::path& dir) {
    std::ifstream in(dir / FrameWriter::kIndexName);
    std::string line;
    std::getline(in, line);  // the header
    std::vector<Row> rows;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        Row row;
        std::string frame, seconds;
        std::getline(fields, row.file, '\t');
        std::getline(fields, frame, '\t');
        std::getline(fields, seconds, '\t');
        std::getline(fields, row.step, '\t');
        std::getline(fields, row.why, '\t');
        row.frame = std::stol(frame);
        rows.push_back(row);
    }
    return rows;
}

struct Rgb {
    int r, g, b;
    bool Near(const Rgb& o, int tolerance) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance &&
               std::abs(b - o.b) <= tolerance;
    }
};

Rgb ToRgb(const std::array<float, 4>& color) {
    return {static_cast<int>(std::lround(color[0] * 255)),
            static_cast<int>(std::lround(color[1] * 255)),
            static_cast<int>(std::lround(color[2] * 255))};
}

// A written picture's pixels, from the top-left.
class Picture {
public:
    explicit Picture(const fs::path& path)
        : surface_(cairo_image_surface_create_from_png(path.c_str())) {}
    ~Picture() { cairo_surface_destroy(surface_); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool ok() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(surface_); }
    int height() const { return cairo_image_surface_get_height(surface_); }
    Rgb At(int x, int y) const {
        const unsigned char* data = cairo_image_surface_get_data(surface_);
        const int stride = cairo_image_surface_get_stride(surface_);
        const uint32_t pixel = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
        return {static_cast<int>(pixel >> 16 & 0xff), static_cast<int>(pixel >> 8 & 0xff),
                static_cast<int>(pixel & 0xff)};
    }
    // Pixels of about `color` in the box from (x0, y0) to (x1, y1).
    int Count(const Rgb& color, int x0, int y0, int x1, int y1, int tolerance = 12) const {
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                count += At(x, y).Near(color, tolerance) ? 1 : 0;
            }
        }
        return count;
    }

private:
    cairo_surface_t* surface_;
};

class FrameWriterTest : public ::testing::Test {
protected:
    // The default room over a plain background, small pictures, few periodic ones.
    SimArguments Arguments(const std::string& name) {
        SimArguments arguments;
        arguments.room = "default";
        arguments.out = (dir.path() / (name + ".json")).string();
        arguments.transcript = (dir.path() / (name + ".jsonl")).string();
        arguments.frames = (dir.path() / name).string();
        arguments.frameEvery = kEvery;
        arguments.framesBackground = "none";
        arguments.framesScale = kScale;
        arguments.quiet = true;
        return arguments;
    }
    int Run(const SimArguments& arguments) {
        err.str("");
        return SimCommand::Run(arguments, out, err, false);
    }
    static std::string Text(const std::string& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The frames the capture ran, from its metrics line.
    long FramesRun(SimArguments arguments) {
        arguments.frames.clear();
        arguments.quiet = false;
        EXPECT_EQ(Run(arguments), SimCommand::kHandedOver);
        const std::string text = err.str();
        const size_t end = text.find(" frames,");
        const size_t start = text.rfind(' ', end - 1);
        EXPECT_NE(end, std::string::npos) << text;
        return end == std::string::npos ? 0 : std::stol(text.substr(start + 1, end - start - 1));
    }

    static constexpr int kEvery = 300;
    static constexpr double kScale = 0.25;
    testing::TempDir dir;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(FrameWriterTest, PicturesComeEveryNFramesAtEachStepChangeAndAfterEachPress) {
    const SimArguments arguments = Arguments("frames");
    const long frames = FramesRun(arguments);
    ASSERT_EQ(Run(arguments), SimCommand::kHandedOver) << err.str();
    const std::vector<Row> rows = ReadIndex(arguments.frames);

    int periodic = 0;
    std::vector<std::string> steps;
    std::map<std::string, int> presses;
    for (const Row& row : rows) {
        EXPECT_TRUE(fs::exists(fs::path(arguments.frames) / row.file)) << row.file;
        if (row.why.find("every") != std::string::npos) {
            EXPECT_EQ(row.frame % kEvery, 0) << row.file;
            ++periodic;
        }
        if (row.why.find("step") != std::string::npos) {
            steps.push_back(row.step);
        }
        const size_t press = row.why.find("press ");
        if (press != std::string::npos) {
            ++presses[row.why.substr(press + 6)];
        }
    }
    EXPECT_EQ(periodic, frames / kEvery);
    EXPECT_EQ(steps,
              (std::vector<std::string>{"scene 0", "Init", "Corners", "Height", "Windoors"}));
    // The default room: five corners pressed by hand and the first taken again to close the loop
    // with its own button, and a door's two jambs.
    EXPECT_EQ(presses["AddCornerButton"] + presses["AddDoorButton"], 8);
    EXPECT_EQ(presses["AddDoorButton"], 2);
    for (const char* button : {"CornerFirstUseCloseButton", "CloseRoomButton",
                               "HeightFirstUseCloseButton", "SetHeightButton", "ExitButton"}) {
        EXPECT_EQ(presses[button], 1) << button;
    }
    // Nothing but the pictures and their index is left in the directory.
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(arguments.frames)) {
        files += entry.path().extension() == ".png" ? 1 : 0;
    }
    EXPECT_EQ(files, rows.size());

    const Picture first(fs::path(arguments.frames) / rows.front().file);
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(first.width(), 270);
    EXPECT_EQ(first.height(), 480);
}

TEST_F(FrameWriterTest, DrawingTheFramesLeavesTheCaptureAsItWas) {
    SimArguments without = Arguments("plain");
    without.frames.clear();
    ASSERT_EQ(Run(without), SimCommand::kHandedOver);
    SimArguments with = Arguments("drawn");
    with.framesBackground = "room";
    ASSERT_EQ(Run(with), SimCommand::kHandedOver);
    EXPECT_EQ(WithPhotoDirsOut(Text(with.out)), WithPhotoDirsOut(Text(without.out)));
    EXPECT_EQ(Text(with.transcript), Text(without.transcript));
}

// The first periodic picture after the second corner: the aim's pole stands in the middle of the
// screen, where the user aims, with the plain colour wherever the module draws nothing; over the
// room, the camera image fills the screen instead.
TEST_F(FrameWriterTest, APlainBackgroundLeavesOnlyTheModulesDrawing) {
    const Rgb plain = ToRgb(render::Background{}.color);
    const Rgb pole{51, 217, 102};  // the aim's pole colour
    for (const char* background : {"none", "room"}) {
        SimArguments arguments = Arguments(background);
        arguments.framesBackground = background;
        ASSERT_EQ(Run(arguments), SimCommand::kHandedOver) << err.str();
        const std::vector<Row> rows = ReadIndex(arguments.frames);
        int cornerPresses = 0;
        const Row* aiming = nullptr;
        for (const Row& row : rows) {
            cornerPresses += row.why.find("press AddCornerButton") != std::string::npos ? 1 : 0;
            if (cornerPresses >= 2 && row.why == "every" && row.step == "Corners") {
                aiming = &row;
                break;
            }
        }
        ASSERT_NE(aiming, nullptr) << background;
        const Picture picture(fs::path(arguments.frames) / aiming->file);
        ASSERT_TRUE(picture.ok());
        const int w = picture.width();
        const int h = picture.height();
        EXPECT_GT(picture.Count(pole, w / 3, h / 4, 2 * w / 3, h / 2 + 4), 20)
            << background << ": " << aiming->file;
        // Where the module draws nothing the plain colour shows; the room fills the camera's
        // view, leaving none of it.
        const int plainPixels = picture.Count(plain, 0, 0, w, h, 2);
        if (std::string(background) == "none") {
            EXPECT_GT(plainPixels, 0) << aiming->file;
        } else {
            EXPECT_EQ(plainPixels, 0) << aiming->file;
        }
    }
}

TEST_F(FrameWriterTest, BadPictureArgumentsAreOneLineAndExitTwo) {
    const std::string file = (dir.path() / "a-file").string();
    std::ofstream(file) << "not a directory";
    struct Case {
        const char* what;
        int every;
        const char* background;
        double scale;
        std::string frames;
        const char* expected;
    };
    const Case cases[] = {
        {"no frames between pictures", 0, "room", 1.0, "", "--frame-every"},
        {"a negative count", -5, "room", 1.0, "", "found -5"},
        {"an unknown background", 30, "sky", 1.0, "", "expected room or none, found \"sky\""},
        {"no size", 30, "room", 0.0, "", "--frames-scale"},
        {"larger than the screen", 30, "room", 1.5, "", "--frames-scale"},
        {"a directory under a file", 30, "room", 1.0, file + "/frames",
         "cannot write pictures there"},
    };
    for (const Case& c : cases) {
        SimArguments arguments = Arguments("bad");
        arguments.frameEvery = c.every;
        arguments.framesBackground = c.background;
        arguments.framesScale = c.scale;
        if (!c.frames.empty()) {
            arguments.frames = c.frames;
        }
        EXPECT_EQ(Run(arguments), SimCommand::kBadInput) << c.what;
        const std::string text = err.str();
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << c.what << ": " << text;
        EXPECT_THAT(text, HasSubstr(c.expected)) << c.what;
        EXPECT_FALSE(fs::exists(arguments.out)) << c.what << ": no capture was run";
    }
}

// The simulated camera image of the default room seen from where the device starts.
TEST(CameraBackgroundTest, PaintsFloorAndCeilingThenWallsFarToNearThenTheTablesFacingSides) {
    Room room;
    std::string error;
    ASSERT_TRUE(RoomFile::Resolve("default", room, error)) << error;
    CameraBackground background(room);
    const Vec3 eye{0.0, 0.0, 0.0};  // the start pose is the world's origin
    const render::Background& seen = background.From(eye);
    ASSERT_TRUE(seen.inOrder);

    const size_t openings = room.openings.size();
    const size_t tableParts = seen.polygons.size() - 2 - room.corners.size() - openings;
    ASSERT_GE(seen.polygons.size(), 2 + room.corners.size() + openings + 1);
    const float floorY = static_cast<float>(-room.start.eye);
    for (const auto& point : seen.polygons[0].points) {
        EXPECT_FLOAT_EQ(point[1], floorY) << "the floor first";
    }
    for (const auto& point : seen.polygons[1].points) {
        EXPECT_FLOAT_EQ(point[1], static_cast<float>(room.height + floorY)) << "the ceiling";
    }
    // Each wall spans floor to ceiling; its openings follow it; walls come nearest last.
    double last = 1e9;
    size_t walls = 0;
    for (size_t i = 2; i < seen.polygons.size() - tableParts; ++i) {
        const auto& points = seen.polygons[i].points;
        ASSERT_EQ(points.size(), 4u);
        const bool wall = points[0][1] == floorY && points[2][1] == points[0][1] + room.height;
        if (!wall) {
            continue;
        }
        ++walls;
        // The distance from the eye to the wall along the floor, from its two ends.
        const double ax = points[0][0], az = points[0][2], bx = points[1][0], bz = points[1][2];
        const double dx = bx - ax, dz = bz - az;
        const double t = std::clamp(-(ax * dx + az * dz) / (dx * dx + dz * dz), 0.0, 1.0);
        const double distance = std::hypot(ax + t * dx, az + t * dz);
        EXPECT_LE(distance, last + 1e-9) << "wall " << walls;
        last = distance;
    }
    EXPECT_EQ(walls, room.corners.size());
    // The table: the top last, after only those sides that face the eye. The eye stands
    // straight in front of its near side, so that one alone.
    ASSERT_EQ(tableParts, 2u);
    const float nearSide = static_cast<float>(room.tables[0].corners[0].z - room.start.z);
    for (const auto& point : seen.polygons[seen.polygons.size() - 2].points) {
        EXPECT_FLOAT_EQ(point[2], nearSide);
    }
    for (const auto& point : seen.polygons.back().points) {
        EXPECT_FLOAT_EQ(point[1], static_cast<float>(room.tables[0].top + floorY));
    }
}

TEST(CameraBackgroundTest, TheEyeOfAViewMatrixIsWhereTheCameraStands) {
    // A camera at (1, 2, 3) turned a quarter round y: view = R^T (p - eye).
    const float c = 0.0f, s = 1.0f;
    const float view[16] = {c, 0, s, 0, 0, 1, 0, 0, -s, 0, c, 0, 0, 0, 0, 1};
    float translated[16];
    std::copy(view, view + 16, translated);
    const float eye[3] = {1.0f, 2.0f, 3.0f};
    for (int row = 0; row < 3; ++row) {
        translated[12 + row] =
            -(view[row] * eye[0] + view[4 + row] * eye[1] + view[8 + row] * eye[2]);
    }
    const Vec3 found = CameraBackground::EyeOf(translated);
    EXPECT_NEAR(found.x, 1.0, 1e-6);
    EXPECT_NEAR(found.y, 2.0, 1e-6);
    EXPECT_NEAR(found.z, 3.0, 1e-6);
}

}  // namespace
}  // namespace orrin::sim
