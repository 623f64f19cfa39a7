// The render list as a host reads it: a capture of the default room driven through the C
// interface, its picture checked against the capture's own snapshot at each corner, and the
// meshes kept by id the way a host's renderer keeps them.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "orrin/orrin.h"
#include "support/CaptureDriver.h"
#include "support/CaptureView.h"
#include "support/TestHost.h"
#include "support/UiView.h"

namespace orrin::testing {
namespace {

struct Point {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

Point Transform(const float m[16], const float* p) {
    return {m[0] * p[0] + m[4] * p[1] + m[8] * p[2] + m[12],
            m[1] * p[0] + m[5] * p[1] + m[9] * p[2] + m[13],
            m[2] * p[0] + m[6] * p[1] + m[10] * p[2] + m[14]};
}

// A host's copy of the meshes: taken when sent, dropped when released, counting the sends.
struct HostMeshes {
    struct Kept {
        std::vector<float> positions;
        int sends = 0;
    };
    std::map<int32_t, Kept> meshes;
    std::vector<std::string> faults;

    void Take(const orrin_render_list& list) {
        for (int i = 0; i < list.mesh_count; ++i) {
            const orrin_render_mesh& mesh = list.meshes[i];
            Kept& kept = meshes[mesh.id];
            kept.positions.assign(mesh.positions, mesh.positions + 3 * mesh.vertex_count);
            ++kept.sends;
        }
        for (int i = 0; i < list.released_mesh_count; ++i) {
            meshes.erase(list.released_meshes[i]);
        }
        for (int i = 0; i < list.item_count; ++i) {
            if (meshes.count(list.items[i].mesh_id) == 0) {
                faults.push_back("item " + std::to_string(i) + " draws unknown mesh " +
                                 std::to_string(list.items[i].mesh_id));
            }
        }
    }

    // The item's vertices in world space.
    std::vector<Point> WorldVertices(const orrin_render_item& item) const {
        std::vector<Point> out;
        const std::vector<float>& positions = meshes.at(item.mesh_id).positions;
        for (size_t i = 0; i + 2 < positions.size(); i += 3) {
            out.push_back(Transform(item.world, &positions[i]));
        }
        return out;
    }
};

const orrin_render_element* FindElement(const orrin_render_list& list, const std::string& name) {
    for (int i = 0; i < list.element_count; ++i) {
        if (name == list.elements[i].name) {
            return &list.elements[i];
        }
    }
    return nullptr;
}

// The default room's corners on the floor, with the floor plane under all of them.
constexpr std::array<std::pair<float, float>, 6> kRoomCorners{
    {{0.0f, 0.0f}, {5.0f, 0.0f}, {5.0f, 3.0f}, {3.0f, 3.0f}, {3.0f, 5.0f}, {0.0f, 5.0f}}};
constexpr float kFloorY = CaptureDriver::kFloorY;
constexpr double kNear = 1e-3;

class RenderListApiTest : public ::testing::Test {
protected:
    void OpenCornerStep() {
        driver.OpenArCapture();
        ASSERT_EQ(driver.AddPlanes({CaptureDriver::Plane(1, {2.5f, kFloorY, 2.5f}, 8.0f, 8.0f)}),
                  ORRIN_OK);
        host.Frames(1);
        orrin_press(host.module(), "CornerFirstUseCloseButton");
        host.Frames(1);
    }

    const orrin_render_list& Render() {
        const orrin_render_list* list = nullptr;
        EXPECT_EQ(orrin_render(host.module(), &list), ORRIN_OK);
        kept.Take(*list);
        return *list;
    }

    // The mesh a placed corner's pole is drawn with: the one at the first corner.
    int32_t PoleMesh(const orrin_render_list& list, const CapturedCorner& corner) const {
        for (int i = 0; i < list.item_count; ++i) {
            const orrin_render_item& item = list.items[i];
            if (std::abs(item.world[12] - corner.position.x) < kNear &&
                std::abs(item.world[14] - corner.position.z) < kNear &&
                item.world[13] > corner.position.y) {
                return item.mesh_id;
            }
        }
        return 0;
    }

    // The pole drawn at (x, z): an item of the pole's mesh standing on the floor there.
    static bool HasPoleAt(const orrin_render_list& list, int32_t pole, double x, double z) {
        for (int i = 0; i < list.item_count; ++i) {
            const orrin_render_item& item = list.items[i];
            if (item.mesh_id == pole && std::abs(item.world[12] - x) < kNear &&
                std::abs(item.world[14] - z) < kNear && item.world[13] > kFloorY) {
                return true;
            }
        }
        return false;
    }

    // A quad from `a` to `b` on the floor: its lowest vertices are the two ends.
    bool HasWallBetween(const orrin_render_list& list, const Vec3d& a, const Vec3d& b) const {
        for (int i = 0; i < list.item_count; ++i) {
            const std::vector<Point> vertices = kept.WorldVertices(list.items[i]);
            if (vertices.size() != 4) {
                continue;
            }
            auto at = [&](const Vec3d& end) {
                for (const Point& v : vertices) {
                    if (std::abs(v.x - end.x) < kNear && std::abs(v.z - end.z) < kNear &&
                        std::abs(v.y - kFloorY) < kNear) {
                        return true;
                    }
                }
                return false;
            };
            if (at(a) && at(b)) {
                return true;
            }
        }
        return false;
    }

    TestHost host;
    CaptureDriver driver{host};
    HostMeshes kept;
};

TEST_F(RenderListApiTest, CornerStepShowsTheAimThePolesAndTheWallsWhereTheCaptureHasThem) {
    OpenCornerStep();
    std::optional<int32_t> pole;
    for (size_t placed = 0; placed < kRoomCorners.size(); ++placed) {
        const auto [x, z] = kRoomCorners[placed];
        driver.AimAtFloor(x, z);
        const orrin_render_list& list = Render();
        const CaptureView capture = driver.Capture();
        SCOPED_TRACE("corners placed: " + std::to_string(placed));
        ASSERT_TRUE(capture.aim.has_value());
        ASSERT_EQ(capture.corners.size(), placed);

        ASSERT_EQ(list.camera_count, 1);
        EXPECT_EQ(list.cameras[0].item_first, 0);
        EXPECT_EQ(list.cameras[0].item_count, list.item_count);
        if (placed > 0) {
            if (!pole) {
                pole = PoleMesh(list, capture.corners[0]);
                ASSERT_NE(*pole, 0);
            }
            EXPECT_TRUE(HasPoleAt(list, *pole, capture.aim->position.x, capture.aim->position.z));
            for (const CapturedCorner& corner : capture.corners) {
                EXPECT_TRUE(HasPoleAt(list, *pole, corner.position.x, corner.position.z))
                    << "corner at " << corner.position.x << ", " << corner.position.z;
            }
            // The wall that follows the aim from the last corner, and every wall placed.
            EXPECT_TRUE(
                HasWallBetween(list, capture.corners.back().position, capture.aim->position));
        }
        for (size_t i = 1; i < capture.corners.size(); ++i) {
            EXPECT_TRUE(
                HasWallBetween(list, capture.corners[i - 1].position, capture.corners[i].position))
                << "wall " << i;
        }

        const UiView ui = driver.Ui();
        if (const orrin_render_element* undo = FindElement(list, "UndoButtonBackground")) {
            EXPECT_NEAR(undo->alpha * undo->color[3], capture.undoAlpha, 1e-4);
        } else {
            EXPECT_FALSE(ui.IsShown("UndoButtonBackground"));
        }
        ASSERT_EQ(orrin_press(host.module(), "AddCornerButton"), ORRIN_OK);
        host.Frames(1);
    }
    ASSERT_TRUE(pole.has_value());
    EXPECT_EQ(kept.meshes.at(*pole).sends, 1) << "the pole's mesh goes to the host once";
    EXPECT_EQ(kept.faults, std::vector<std::string>{});
}

TEST_F(RenderListApiTest, TheBannerShowsTheHelpTextInTheUpperScreen) {
    OpenCornerStep();
    driver.AimAtFloor(0.0f, 0.0f);
    ASSERT_EQ(orrin_press(host.module(), "AddCornerButton"), ORRIN_OK);
    host.Frames(30);
    const orrin_render_list& list = Render();
    const UiView ui = driver.Ui();
    const std::string banner = "HelpInstructionsMessage";
    ASSERT_TRUE(ui.IsShown(banner));
    const orrin_render_element* element = FindElement(list, banner);
    ASSERT_NE(element, nullptr);
    ASSERT_NE(element->text, nullptr);
    EXPECT_EQ(element->text, ui.TextOf(banner));
    EXPECT_NEAR(element->alpha * element->text_color[3], *ui.AlphaOf(banner), 1e-4);
    // Across the screen with a margin on each side, in its upper part.
    const float* rect = element->rect;
    EXPECT_GT(rect[0], 0.0f);
    EXPECT_LT(rect[0] + rect[2], static_cast<float>(list.screen_width));
    EXPECT_GT(rect[2], 0.5f * static_cast<float>(list.screen_width));
    EXPECT_GT(rect[1], 0.5f * static_cast<float>(list.screen_height));
    EXPECT_LT(rect[1] + rect[3], static_cast<float>(list.screen_height));
    EXPECT_EQ(element->text_alignment, ORRIN_TEXT_CENTER);
}

// The exit control is drawn in a corner, where a tap on it cannot be a tap meant for the aim in
// the middle; its dialog's buttons are drawn inside the dialog's panel once it opens.
TEST_F(RenderListApiTest, TheExitControlSitsInACornerAndItsDialogShowsItsButtons) {
    OpenCornerStep();
    const orrin_render_list& list = Render();
    const orrin_render_element* exit = FindElement(list, "ExitButton");
    ASSERT_NE(exit, nullptr);
    EXPECT_NE(exit->has_image, 0);
    const float* rect = exit->rect;
    const float width = static_cast<float>(list.screen_width);
    const float height = static_cast<float>(list.screen_height);
    EXPECT_GT(rect[0], 0.5f * width);
    EXPECT_GT(rect[1], 0.75f * height);
    EXPECT_LE(rect[0] + rect[2], width);
    EXPECT_LE(rect[1] + rect[3], height);

    // With a corner placed, the exit asks first.
    driver.AimAtFloor(0.0f, 0.0f);
    ASSERT_EQ(orrin_press(host.module(), "AddCornerButton"), ORRIN_OK);
    host.Frames(1);
    ASSERT_EQ(orrin_press(host.module(), "ExitButton"), ORRIN_OK);
    host.Frames(30);
    const orrin_render_list& open = Render();
    const orrin_render_element* panel = FindElement(open, "ExitPanel");
    ASSERT_NE(panel, nullptr);
    for (const char* name : {"ExitConfirmButton", "ExitCancelButton", "ExitMessage"}) {
        SCOPED_TRACE(name);
        const orrin_render_element* element = FindElement(open, name);
        ASSERT_NE(element, nullptr);
        EXPECT_GE(element->rect[0], panel->rect[0]);
        EXPECT_GE(element->rect[1], panel->rect[1]);
        EXPECT_LE(element->rect[0] + element->rect[2], panel->rect[0] + panel->rect[2]);
        EXPECT_LE(element->rect[1] + element->rect[3], panel->rect[1] + panel->rect[3]);
    }
}

TEST_F(RenderListApiTest, AFrameThatChangesNothingSendsNoMeshOrTextureData) {
    OpenCornerStep();
    driver.AimAtFloor(1.0f, 1.0f);
    const orrin_render_list& first = Render();
    EXPECT_GT(first.mesh_count, 0);
    const int32_t items = first.item_count;
    host.Frames(1);
    const orrin_render_list& second = Render();
    EXPECT_EQ(second.mesh_count, 0);
    EXPECT_EQ(second.texture_count, 0);
    EXPECT_EQ(second.released_mesh_count, 0);
    EXPECT_EQ(second.item_count, items);
    EXPECT_EQ(kept.faults, std::vector<std::string>{});
}

TEST_F(RenderListApiTest, ARemovedPlaneReleasesItsMeshAndItsItemGoes) {
    OpenCornerStep();
    driver.AimAtFloor(1.0f, 1.0f);
    const orrin_render_list& before = Render();
    // The floor plane's own mesh: drawn at the plane's centre.
    int32_t floorMesh = 0;
    for (int i = 0; i < before.item_count; ++i) {
        const orrin_render_item& item = before.items[i];
        if (std::abs(item.world[12] - 2.5f) < kNear && std::abs(item.world[14] - 2.5f) < kNear) {
            floorMesh = item.mesh_id;
        }
    }
    ASSERT_NE(floorMesh, 0);
    const orrin_trackable_id floorId{0, 1};
    ASSERT_EQ(orrin_ar_planes_changed(host.module(), nullptr, 0, nullptr, 0, &floorId, 1),
              ORRIN_OK);
    host.Frames(1);
    const orrin_render_list& after = Render();
    EXPECT_EQ(kept.meshes.count(floorMesh), 0u) << "the plane's mesh was not released";
    for (int i = 0; i < after.item_count; ++i) {
        EXPECT_NE(after.items[i].mesh_id, floorMesh);
    }
    EXPECT_EQ(kept.faults, std::vector<std::string>{});
}

TEST(RenderListApiEdgeTest, BeforeTheFirstFrameTheListIsEmpty) {
    TestHost host;
    const orrin_render_list* list = nullptr;
    ASSERT_EQ(orrin_render(host.module(), &list), ORRIN_OK);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->struct_size, static_cast<int32_t>(sizeof(orrin_render_list)));
    EXPECT_EQ(list->frame, 0u);
    EXPECT_EQ(list->camera_count + list->item_count + list->element_count + list->mesh_count, 0);
}

TEST(RenderListApiEdgeTest, NullArgumentsAreRefusedWithOneLine) {
    TestHost host;
    const orrin_render_list* list = nullptr;
    EXPECT_EQ(orrin_render(nullptr, &list), ORRIN_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(list, nullptr);
    host.ClearRecords();
    EXPECT_EQ(orrin_render(host.module(), nullptr), ORRIN_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(host.Errors().size(), 1u);
}

}  // namespace
}  // namespace orrin::testing
