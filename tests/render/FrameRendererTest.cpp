// The reference renderer over render lists made by hand: where it paints, in what order, what it
// does with faults in a list, and how the interface's pictures, fills and texts come out.

#include <gtest/gtest.h>

#include <cairo.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "orrin/orrin.h"
#include "orrin_render/FrameRenderer.h"
#include "orrin_render/MeshStore.h"
#include "support/TestHost.h"

namespace orrin::render {
namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 100;

struct Pixel {
    int r, g, b;
};

// A render list of a camera at the origin looking along +z over the whole screen, with quads of
// one mesh placed by their matrices.
struct ListFixture {
    std::array<float, 12> quad{-1.0f, -1.0f, 0.0f, -1.0f, 1.0f,  0.0f,
                               1.0f,  1.0f,  0.0f, 1.0f,  -1.0f, 0.0f};
    std::array<int32_t, 6> indices{0, 1, 2, 0, 2, 3};
    orrin_render_mesh mesh{};
    orrin_render_camera camera{};
    std::vector<orrin_render_item> items;
    std::vector<orrin_render_element> elements;
    orrin_render_list list{};

    ListFixture() {
        mesh.id = 1;
        mesh.version = 1;
        mesh.vertex_count = 4;
        mesh.positions = quad.data();
        mesh.index_count = 6;
        mesh.indices = indices.data();
        const float n = 0.1f;
        const float f = 100.0f;
        const float focal = 1.0f;  // 90 degrees vertically
        const float aspect = static_cast<float>(kWidth) / kHeight;
        camera.view[0] = camera.view[5] = camera.view[10] = camera.view[15] = 1.0f;
        camera.projection[0] = focal / aspect;
        camera.projection[5] = focal;
        camera.projection[10] = (f + n) / (f - n);
        camera.projection[11] = 1.0f;
        camera.projection[14] = -2.0f * f * n / (f - n);
        camera.near_plane = n;
        camera.far_plane = f;
        camera.viewport[2] = kWidth;
        camera.viewport[3] = kHeight;
    }

    // A quad `size` across, `depth` metres ahead, centred on (x, y).
    void AddQuad(float x, float y, float depth, float size, std::array<float, 4> color,
                 int32_t meshId = 1) {
        orrin_render_item item{};
        item.mesh_id = meshId;
        item.world[0] = item.world[5] = item.world[10] = size * 0.5f;
        item.world[15] = 1.0f;
        item.world[12] = x;
        item.world[13] = y;
        item.world[14] = depth;
        std::copy(color.begin(), color.end(), item.material.color);
        items.push_back(item);
    }

    const orrin_render_list& List() {
        camera.item_first = 0;
        camera.item_count = static_cast<int32_t>(items.size());
        list.struct_size = sizeof(orrin_render_list);
        list.screen_width = kWidth;
        list.screen_height = kHeight;
        list.cameras = &camera;
        list.camera_count = 1;
        list.items = items.data();
        list.item_count = static_cast<int32_t>(items.size());
        list.meshes = &mesh;
        list.mesh_count = 1;
        list.elements = elements.data();
        list.element_count = static_cast<int32_t>(elements.size());
        return list;
    }
};

orrin_render_element Box(const char* name, float x, float y, float w, float h) {
    orrin_render_element element{};
    element.name = name;
    element.rect[0] = x;
    element.rect[1] = y;
    element.rect[2] = w;
    element.rect[3] = h;
    element.pivot[0] = x + w * 0.5f;
    element.pivot[1] = y + h * 0.5f;
    element.alpha = 1.0f;
    element.has_image = 1;
    element.color[0] = element.color[1] = element.color[2] = element.color[3] = 1.0f;
    element.fill_amount = 1.0f;
    return element;
}

class FrameRendererTest : public ::testing::Test {
protected:
    bool Draw(const orrin_render_list& list) {
        store.Take(list);
        FrameRenderer renderer(sprites.str(),
                               [this](const std::string& line) { lines.push_back(line); });
        Background background;
        background.color = {0.0f, 0.0f, 0.0f, 1.0f};
        return renderer.WritePng(list, store, background, path());
    }

    std::string path() const { return (out.path() / "frame.png").string(); }

    // The pixel at (x, y) from the top-left of the written picture.
    Pixel At(int x, int y) {
        cairo_surface_t* image = cairo_image_surface_create_from_png(path().c_str());
        EXPECT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
        const unsigned char* data = cairo_image_surface_get_data(image);
        const int stride = cairo_image_surface_get_stride(image);
        const auto* pixel = reinterpret_cast<const uint32_t*>(data + y * stride) + x;
        const Pixel result{static_cast<int>(*pixel >> 16 & 0xff),
                           static_cast<int>(*pixel >> 8 & 0xff), static_cast<int>(*pixel & 0xff)};
        cairo_surface_destroy(image);
        return result;
    }

    testing::TempDir out;
    testing::TempDir sprites;
    MeshStore store;
    std::vector<std::string> lines;
    ListFixture fixture;
};

TEST_F(FrameRendererTest, AQuadAheadLandsWhereTheMatricesProjectIt) {
    fixture.AddQuad(1.0f, 0.0f, 2.0f, 1.0f, {1.0f, 0.0f, 0.0f, 1.0f});
    ASSERT_TRUE(Draw(fixture.List()));
    EXPECT_TRUE(lines.empty());
    // x in [0.5, 1.5] m at 2 m with a 2:1 screen: clip x = x / 4, pixels 112.5..137.5; y in
    // [-0.5, 0.5] m: clip y = y / 2, pixels 37.5..62.5.
    EXPECT_EQ(At(125, 50).r, 255);
    EXPECT_EQ(At(105, 50).r, 0);
    EXPECT_EQ(At(145, 50).r, 0);
    EXPECT_EQ(At(125, 30).r, 0);
}

TEST_F(FrameRendererTest, NearerShapesArePaintedOverFartherOnesWhateverTheirOrder) {
    for (bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst ? "near one listed first" : "far one listed first");
        ListFixture list;
        const auto addNear = [&] {
            list.AddQuad(0.0f, 0.0f, 2.0f, 1.0f, {0.0f, 0.0f, 1.0f, 1.0f});
        };
        const auto addFar = [&] { list.AddQuad(0.0f, 0.0f, 4.0f, 4.0f, {1.0f, 0.0f, 0.0f, 1.0f}); };
        if (nearFirst) {
            addNear();
            addFar();
        } else {
            addFar();
            addNear();
        }
        ASSERT_TRUE(Draw(list.List()));
        EXPECT_EQ(At(100, 50).b, 255);
        EXPECT_EQ(At(100, 50).r, 0);
        EXPECT_EQ(At(100, 30).r, 255) << "the far quad shows round the near one";
    }
}

TEST_F(FrameRendererTest, AShapeThroughTheNearPlaneIsCutThere) {
    // A floor-like quad from behind the camera to far ahead: only its part ahead is drawn.
    orrin_render_item item{};
    item.mesh_id = 1;
    item.world[0] = 1.0f;   // x: ±1 m
    item.world[9] = -1.0f;  // local y runs along world z
    item.world[6] = 10.0f;  // and becomes z: ±10 m
    item.world[13] = -1.0f;
    item.world[15] = 1.0f;
    item.material.color[1] = item.material.color[3] = 1.0f;
    fixture.items.push_back(item);
    ASSERT_TRUE(Draw(fixture.List()));
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(At(100, 95).g, 255) << "the floor just ahead, at the screen's bottom";
    EXPECT_EQ(At(100, 45).g, 0) << "nothing above the horizon";
}

TEST_F(FrameRendererTest, FaultyItemsAreSkippedWithOneLineEachAndThePictureStillWritten) {
    fixture.AddQuad(-1.0f, 0.0f, 2.0f, 1.0f, {1.0f, 0.0f, 0.0f, 1.0f}, 7);
    fixture.AddQuad(0.0f, 0.0f, 2.0f, 1.0f, {1.0f, 0.0f, 0.0f, 1.0f});
    fixture.items.back().world[5] = std::nanf("");
    fixture.AddQuad(1.0f, 0.0f, 2.0f, 1.0f, {0.0f, 1.0f, 0.0f, 1.0f});
    ASSERT_TRUE(Draw(fixture.List()));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("never sent"), std::string::npos);
    EXPECT_NE(lines[1].find("not finite"), std::string::npos);
    EXPECT_EQ(At(125, 50).g, 255);
    EXPECT_EQ(At(75, 50).r, 0);
}

TEST_F(FrameRendererTest, AZeroSizeScreenIsRefusedWithoutAFile) {
    orrin_render_list list = fixture.List();
    list.screen_height = 0;
    EXPECT_FALSE(Draw(list));
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(path()));
}

TEST_F(FrameRendererTest, SpritesComeFromTheirFilesOrAsLabelledBoxes) {
    // A green sprite file for "Go"; "Missing" has none.
    cairo_surface_t* sprite = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    cairo_t* cr = cairo_create(sprite);
    cairo_set_source_rgb(cr, 0.0, 1.0, 0.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(sprite, (sprites.path() / "Go.png").c_str());
    cairo_surface_destroy(sprite);

    fixture.elements.push_back(Box("Go", 0.0f, 0.0f, 50.0f, 50.0f));
    fixture.elements.back().sprite = "Go";
    fixture.elements.push_back(Box("Missing", 100.0f, 0.0f, 50.0f, 50.0f));
    fixture.elements.back().sprite = "Missing";
    fixture.elements.push_back(Box("Half", 0.0f, 60.0f, 100.0f, 40.0f));
    fixture.elements.back().fill_amount = 0.5f;
    fixture.elements.back().fill_method = ORRIN_FILL_HORIZONTAL;
    ASSERT_TRUE(Draw(fixture.List()));
    EXPECT_EQ(At(25, 75).g, 255) << "the sprite's file";
    const Pixel inside = At(125, 75);
    EXPECT_GT(inside.r, 0) << "the placeholder's tint";
    EXPECT_LT(inside.r, 255);
    EXPECT_EQ(At(100, 75).r, 255) << "the placeholder's outline";
    EXPECT_EQ(At(25, 20).r, 255) << "the filled half";
    EXPECT_EQ(At(75, 20).r, 0) << "the empty half";
}

TEST_F(FrameRendererTest, TextIsDrawnInsideItsRectangle) {
    orrin_render_element label = Box("Label", 0.0f, 0.0f, 200.0f, 100.0f);
    label.has_image = 0;
    label.text = "WWWW WWWW WWWW";
    label.font_size = 30.0f;
    label.text_wraps = 1;
    label.text_alignment = ORRIN_TEXT_CENTER;
    label.text_color[0] = label.text_color[3] = 1.0f;
    fixture.elements.push_back(label);
    ASSERT_TRUE(Draw(fixture.List()));
    int lit = 0;
    int litTopHalf = 0;
    for (int y = 0; y < kHeight; y += 2) {
        for (int x = 0; x < kWidth; x += 2) {
            if (At(x, y).r > 128) {
                ++lit;
                litTopHalf += y < kHeight / 2 ? 1 : 0;
            }
        }
    }
    EXPECT_GT(lit, 50);
    EXPECT_GT(litTopHalf, 0) << "wrapped over more than one line";
    EXPECT_LT(litTopHalf, lit);
}

}  // namespace
}  // namespace orrin::render
