#include "debug/GizmoGrid.h"

#include <gtest/gtest.h>

#include <limits>

namespace orrin {
namespace {

bool GizmoLineIs(const GizmoGrid::Line& line, platform::Vec2 from, platform::Vec2 to) {
    return line.from.x == from.x && line.from.y == from.y && line.to.x == to.x && line.to.y == to.y;
}

TEST(GizmoGridTest, APortraitScreenHasALineEvery32UnitsBelowEachSide) {
    const GizmoGrid grid;
    const std::vector<GizmoGrid::Line> lines = grid.Lines();
    // 1920 / 32 = 60 rows (0 to 1888); 1080 / 32 = 33.75, so columns 0 to 1056.
    ASSERT_EQ(lines.size(), 60u + 34u);
    EXPECT_TRUE(GizmoLineIs(lines[0], {0, 0}, {1080, 0}));
    EXPECT_TRUE(GizmoLineIs(lines[59], {0, 1888}, {1080, 1888}));
    EXPECT_TRUE(GizmoLineIs(lines[60], {0, 0}, {0, 1920}));
    EXPECT_TRUE(GizmoLineIs(lines[93], {1056, 0}, {1056, 1920}));
}

TEST(GizmoGridTest, ASideOnAStepHasNoLineOnItsEdge) {
    GizmoGrid grid;
    grid.Width = 64.0f;
    grid.Height = 32.0f;
    const std::vector<GizmoGrid::Line> lines = grid.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(GizmoLineIs(lines[0], {0, 0}, {64, 0}));
    EXPECT_TRUE(GizmoLineIs(lines[1], {0, 0}, {0, 32}));
    EXPECT_TRUE(GizmoLineIs(lines[2], {32, 0}, {32, 32}));
}

TEST(GizmoGridTest, NoLinesAcrossAnEmptyOrEndlessSide) {
    GizmoGrid grid;
    grid.Width = 0.0f;
    EXPECT_EQ(grid.Lines().size(), 60u) << "only the rows, each of no length";
    grid.Height = -5.0f;
    EXPECT_TRUE(grid.Lines().empty());
    grid.Width = std::numeric_limits<float>::infinity();
    grid.Height = 64.0f;
    EXPECT_TRUE(grid.Lines().empty());
    grid.Width = 64.0f;
    grid.Height = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(grid.Lines().empty());
}

}  // namespace
}  // namespace orrin
