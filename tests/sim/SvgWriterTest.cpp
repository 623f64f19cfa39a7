// The picture: the true room with its openings, and the captured corners and walls over it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "sim/RoomFile.h"
#include "sim/SvgWriter.h"

namespace orrin::sim {
namespace {

using ::testing::HasSubstr;

// Checks the SVG text that SvgWriter produces by counting tags, colours and labels in it rather
// than parsing it. The fixture loads the default room and turns its expected corners into captured
// ones, so the capture lies exactly on the true room. Each test passes the room, a list of
// corners, a closed flag and caption lines to Write, then uses Count to compare the number of
// drawn shapes with the room's own data.
size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    // The search resumes one character after each hit, so overlapping matches count too: "aa" is
    // found twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

class SvgWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(RoomFile::BuiltIn("default", room, error)) << error;
        for (const ExpectedCorner& corner : room.ExpectedCorners()) {
            corners.push_back(
                {room.ToWorld(corner.position, 0.0), corner.isStartingDoor, corner.isEndingDoor});
        }
    }
    Room room;
    std::vector<CapturedCorner> corners;
};

TEST_F(SvgWriterTest, DrawsTheTrueRoomAndTheCaptureOverIt) {
    const std::string svg = SvgWriter::Write(room, corners, true, {"a & b < c"});
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // prefix without scanning the whole picture.
    EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
    EXPECT_EQ(Count(svg, "<line "), room.openings.size()) << "one line per opening";
    EXPECT_EQ(Count(svg, "stroke=\"#b5651d\""), 1u) << "the door";
    EXPECT_EQ(Count(svg, "stroke=\"#4aa3df\""), 2u) << "the windows";
    EXPECT_EQ(Count(svg, "<polygon "), 1u + room.tables.size() + 1u)
        << "the floor, the table and the closed capture";
    EXPECT_EQ(Count(svg, "fill=\"#d62728\"/>"), corners.size());
    EXPECT_EQ(Count(svg, ">S</text>"), 1u);
    EXPECT_EQ(Count(svg, ">E</text>"), 1u);
    EXPECT_THAT(svg, HasSubstr("a &amp; b &lt; c"));
}

TEST_F(SvgWriterTest, AnOpenCaptureIsAPolylineAndNorthIsUp) {
    corners.resize(3);
    const std::string svg = SvgWriter::Write(room, corners, false, {});
    EXPECT_EQ(Count(svg, "<polyline "), 1u);
    EXPECT_EQ(Count(svg, "<polygon "), 1u + room.tables.size());
    // Corner (0, 0) lies below corner (0, 5) on the page: the page's y grows as z falls.
    const double margin = SvgWriter::kMargin * SvgWriter::kPixelsPerMetre;
    const double top = margin;
    // With z = 5 at the top margin, a point's y is margin + (5 - z) * kPixelsPerMetre, so z = 0
    // lands five metres' worth of pixels lower.
    const double bottom = margin + 5.0 * SvgWriter::kPixelsPerMetre;
    char first[64];
    std::snprintf(first, sizeof first, "%.1f,%.1f", margin, bottom);
    char last[64];
    std::snprintf(last, sizeof last, "%.1f,%.1f", margin, top);
    // The floor's polygon is expected to begin with corner (0, 0), so its first point follows
    // directly after the attribute's opening quote.
    const size_t at = svg.find("<polygon points=\"" + std::string(first));
    EXPECT_NE(at, std::string::npos) << svg.substr(0, 600);
    EXPECT_THAT(svg, HasSubstr(last));
}

TEST_F(SvgWriterTest, TheWallItemsLieAlongTheirWallsInTheirTypesColourDashedWhenDrawn) {
    // The default room's door on wall 0 detected, and its first window on wall 1 drawn.
    const Opening& door = room.openings[0];
    const Opening& window = room.openings[1];
    auto at = [&](const Opening& o, double along, double height) {
        return room.ToWorld(room.PointOnWall(o.wall, along), height);
    };
    const std::vector<CapturedWallItem> items{
        {at(door, door.offset, door.top), at(door, door.offset + door.width, 0.0), 0, "", "d",
         false, true},
        {at(window, window.offset, window.top), at(window, window.offset + window.width, 0.9), 2,
         "", "w", true, true}};
    const std::string svg = SvgWriter::Write(room, corners, true, {}, items);
    EXPECT_EQ(Count(svg, "<line "), room.openings.size()) << "the true openings as before";
    EXPECT_EQ(Count(svg, "<path d=\"M"), items.size() + room.ExpectedCorners().size())
        << "an item's path beside each expected corner's cross";
    EXPECT_EQ(Count(svg, "stroke-dasharray"), 1u) << "the drawn window";
    // The door's span, 0.12 m into the room from wall 0 (z = 0): from x = 1.0 to 1.9.
    const double margin = SvgWriter::kMargin * SvgWriter::kPixelsPerMetre;
    char kSvgDoorPath[96];
    std::snprintf(kSvgDoorPath, sizeof kSvgDoorPath,
                  "<path d=\"M%.1f %.1f L%.1f %.1f\" stroke=\"#b5651d\"", margin + 100.0,
                  margin + (5.0 - 0.12) * 100.0, margin + 190.0, margin + (5.0 - 0.12) * 100.0);
    EXPECT_THAT(svg, HasSubstr(kSvgDoorPath));
}

TEST_F(SvgWriterTest, NoCornersDrawsJustTheRoom) {
    const std::string svg = SvgWriter::Write(room, {}, false, {});
    EXPECT_EQ(Count(svg, "<polyline "), 0u);
    EXPECT_EQ(Count(svg, "fill=\"#d62728\""), 0u);
}

}  // namespace
}  // namespace orrin::sim
