// The minimap as a host draws it: a hand capture through the C interface, the render list read
// after each corner. The map's line stays out of the list until the third corner, and then holds
// the placed corners, each wall from the third on squared to 5°, in the map's rectangle.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "orrin/orrin.h"
#include "scenes/MinimapLayout.h"
#include "support/CaptureDriver.h"
#include "support/CaptureView.h"
#include "support/TestHost.h"

namespace orrin::testing {
namespace {

const orrin_render_element* FindMinimapElement(const orrin_render_list& list,
                                               const std::string& name) {
    for (int i = 0; i < list.element_count; ++i) {
        if (name == list.elements[i].name) {
            return &list.elements[i];
        }
    }
    return nullptr;
}

struct MinimapFloorPoint {
    double x = 0.0;
    double z = 0.0;
};

class MinimapRenderApiTest : public ::testing::Test {
protected:
    void SetUp() override {
        driver.OpenArCapture();
        ASSERT_EQ(driver.AddPlanes({CaptureDriver::Plane(1, {2.5f, CaptureDriver::kFloorY, 2.5f},
                                                         10.0f, 10.0f)}),
                  ORRIN_OK);
        host.Frames(1);
        orrin_press(host.module(), "CornerFirstUseCloseButton");
        host.Frames(1);
    }

    void PlaceCorner(float x, float z) {
        driver.AimAtFloor(x, z);
        ASSERT_EQ(orrin_press(host.module(), "AddCornerButton"), ORRIN_OK);
        // Past a redraw of the plan and the fade that may follow it.
        host.Frames(30);
    }

    const orrin_render_list& Render() {
        const orrin_render_list* list = nullptr;
        EXPECT_EQ(orrin_render(host.module(), &list), ORRIN_OK);
        return *list;
    }

    TestHost host;
    CaptureDriver driver{host};
};

TEST_F(MinimapRenderApiTest, FromTheThirdCornerTheMapDrawsThePlacedCornersSquaredToFiveDegrees) {
    PlaceCorner(0.0f, 0.0f);
    PlaceCorner(4.0f, 0.0f);
    {
        const orrin_render_list& list = Render();
        EXPECT_EQ(FindMinimapElement(list, "Minimap"), nullptr) << "two corners: transparent";
        EXPECT_EQ(FindMinimapElement(list, "MinimapLine"), nullptr);
        EXPECT_EQ(FindMinimapElement(list, "MinimapCameraPosition"), nullptr);
    }

    // 2° off square, farther from the square line than the aim's own snapping reaches, so the
    // corner is placed where it was aimed and only the map squares it.
    const float off = 2.0f * 3.14159265f / 180.0f;
    PlaceCorner(4.0f + 4.0f * std::sin(off), 4.0f * std::cos(off));
    const CaptureView capture = driver.Capture();
    ASSERT_EQ(capture.corners.size(), 3u);
    const orrin_render_list& list = Render();
    const orrin_render_element* map = FindMinimapElement(list, "Minimap");
    const orrin_render_element* line = FindMinimapElement(list, "MinimapLine");
    ASSERT_NE(map, nullptr);
    ASSERT_NE(line, nullptr);
    EXPECT_FLOAT_EQ(line->alpha, 1.0f);
    EXPECT_NE(FindMinimapElement(list, "MinimapCameraPosition"), nullptr);
    EXPECT_NE(FindMinimapElement(list, "MinimapCameraAngle"), nullptr);
    ASSERT_EQ(line->line_point_count, 3);
    ASSERT_NE(line->line_points, nullptr);

    // The first two corners as placed; the third moved onto the line square to the first wall.
    std::vector<MinimapFloorPoint> placed;
    for (const CapturedCorner& corner : capture.corners) {
        placed.push_back({corner.position.x, corner.position.z});
    }
    const MinimapFloorPoint a = placed[0];
    const MinimapFloorPoint b = placed[1];
    const MinimapFloorPoint c = placed[2];
    const double length = std::hypot(b.x - a.x, b.z - a.z);
    const MinimapFloorPoint square{-(b.z - a.z) / length, (b.x - a.x) / length};
    const double along = (c.x - b.x) * square.x + (c.z - b.z) * square.z;
    const MinimapFloorPoint squared{b.x + along * square.x, b.z + along * square.z};
    ASSERT_GT(std::abs(squared.x - c.x), 0.1) << "the aim squared the corner itself";

    double minX = a.x, maxX = a.x, minZ = a.z, maxZ = a.z;
    for (const MinimapFloorPoint& p : placed) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
    }
    const double spanX = std::max(5.0, maxX - minX);
    const double spanZ = std::max(5.0, maxZ - minZ);
    const double margin = MinimapLayout::kMargins;
    // The line's points are screen pixels: its rectangle is the drawing area.
    const double rect[4] = {line->rect[0], line->rect[1], line->rect[2], line->rect[3]};
    EXPECT_DOUBLE_EQ(rect[2], MinimapLayout::kSize.x);
    EXPECT_DOUBLE_EQ(rect[3], MinimapLayout::kSize.y);
    auto drawn = [&](double value, double min, double span, double origin, double size) {
        const double weight = std::clamp((value - min) / span, 0.0, 1.0);
        return origin + margin + (size - 2.0 * margin) * weight;
    };
    const MinimapFloorPoint expected[] = {a, b, squared};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("corner " + std::to_string(i));
        EXPECT_NEAR(line->line_points[2 * i], drawn(expected[i].x, minX, spanX, rect[0], rect[2]),
                    0.05);
        EXPECT_NEAR(line->line_points[2 * i + 1],
                    drawn(expected[i].z, minZ, spanZ, rect[1], rect[3]), 0.05);
    }
    // In the lower-left quarter of the screen, inside it.
    EXPECT_GT(rect[0], 0.0);
    EXPECT_GT(rect[1], 0.0);
    EXPECT_LT(rect[0] + rect[2], 0.5 * list.screen_width);
    EXPECT_LT(rect[1] + rect[3], 0.5 * list.screen_height);
}

}  // namespace
}  // namespace orrin::testing
