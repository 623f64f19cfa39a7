// The AR feed and input through the C interface: what a host's data does to the scene, and what
// happens to data the module must not take.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "orrin/orrin.h"
#include "support/ModuleSnapshot.h"
#include "support/TestHost.h"

namespace orrin {
namespace {

using ::testing::HasSubstr;
using testing::TestHost;

// Neither value is caught by a plain range check such as x < 0, so the tests below feed both to
// see that the module looks for them by name.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Copies the answer into a string at once, so a text taken before some calls can be compared with
// one taken after them. A failed query is recorded as a test failure but does not stop the test,
// and a null answer becomes an empty string instead of being read.
std::string Inspect(TestHost& host, const char* query) {
    const char* json = nullptr;
    EXPECT_EQ(orrin_inspect(host.module(), query, &json), ORRIN_OK) << query;
    return json ? json : "";
}

// The defaults are the identity rotation, so three numbers already make a valid pose. A test that
// wants an invalid rotation has to pass all four zeros, qw included.
orrin_pose Pose(float x, float y, float z, float qx = 0, float qy = 0, float qz = 0, float qw = 1) {
    return orrin_pose{{x, y, z}, {qx, qy, qz, qw}};
}

// The plane starts zeroed, so it has no boundary until a test sets both the pointer and the count.
// The number goes into the second half of the id, which makes Floor(0, y) a plane whose id is all
// zero, and that counts as having none.
orrin_plane Floor(uint64_t id, float y) {
    orrin_plane plane{};
    plane.id = {0, id};
    plane.pose = Pose(0.5f, y, 1.5f);
    plane.size[0] = 2.0f;
    plane.size[1] = 3.0f;
    plane.alignment = ORRIN_PLANE_ALIGNMENT_HORIZONTAL_UP;
    plane.classification = ORRIN_PLANE_CLASSIFICATION_FLOOR;
    return plane;
}

TEST(RightHandedConversionTest, NegatesZAndTheRotationsXAndYAndRoundTrips) {
    // A right-handed framework's camera 1 m in front of the viewer (z = -1), turned 90° about y.
    const float half = std::sqrt(0.5f);
    // A turn of 90° about y is the quaternion (0, sin 45°, 0, cos 45°), so y and w are both about
    // 0.7071. After the conversion z goes from -1 to 1 and y to -0.7071, while w keeps its sign.
    // Converting twice must give the start again, because the same sign changes undo themselves.
    orrin_pose rightHanded = Pose(0.25f, 1.5f, -1.0f, 0, half, 0, half);
    orrin_pose leftHanded = orrin_pose_from_right_handed(rightHanded);
    EXPECT_FLOAT_EQ(leftHanded.position[2], 1.0f);
    EXPECT_FLOAT_EQ(leftHanded.rotation[1], -half);
    EXPECT_FLOAT_EQ(leftHanded.rotation[3], half);
    orrin_pose back = orrin_pose_from_right_handed(leftHanded);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(back.position[i], rightHanded.position[i]);
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(back.rotation[i], rightHanded.rotation[i]);
    }
    // The count is in points, not floats: 3 points are 6 numbers, changed in place. The second
    // number of each pair changes its sign, so (3, -4) becomes (3, 4).
    float boundary[] = {1, 2, 3, -4, 5, 6};
    orrin_boundary_from_right_handed(boundary, 3);
    EXPECT_EQ(std::vector<float>(boundary, boundary + 6), (std::vector<float>{1, -2, 3, 4, 5, -6}));
}

class ArFeedApiTest : public ::testing::Test {
protected:
    // Message type 100 takes the module out of its first scene into the AR scene, where feed data
    // is acted on. The records are cleared last, so a test counts only the error lines that its
    // own calls cause.
    void SetUp() override {
        host.Send("BootstrapScene", "OnNativeMessageReceived", R"({"Type":100})");
        host.Frames(1);
        host.ClearRecords();
    }
    TestHost host;
};

TEST_F(ArFeedApiTest, BadFeedDataIsRefusedWithOneErrorLineAndChangesNothing) {
    orrin_plane nanPlane = Floor(1, -1.4f);
    nanPlane.pose.position[1] = kNaN;
    orrin_plane shortBoundary = Floor(2, -1.4f);
    const float twoPoints[] = {0, 0, 1, 1};
    shortBoundary.boundary = twoPoints;
    shortBoundary.boundary_count = 2;
    orrin_plane noId = Floor(0, -1.4f);
    orrin_trackable_id unknown{9, 9};
    orrin_plane unknownUpdate = Floor(77, -1.4f);
    const orrin_pose infinitePose = Pose(0, kInf, 0);
    const orrin_pose zeroRotation = Pose(0, 0, 0, 0, 0, 0, 0);
    const uint8_t pixels[16] = {};
    orrin_image zeroSize{ORRIN_PIXEL_FORMAT_RGB24, 0, 4, {pixels, nullptr}, {12, 0}};
    orrin_image shortStride{ORRIN_PIXEL_FORMAT_RGB24, 4, 1, {pixels, nullptr}, {11, 0}};
    orrin_image noChroma{ORRIN_PIXEL_FORMAT_NV21, 4, 2, {pixels, nullptr}, {4, 4}};
    orrin_image zeroStride{ORRIN_PIXEL_FORMAT_RGB24, 2, 2, {pixels, nullptr}, {0, 0}};
    orrin_image zeroChromaStride{ORRIN_PIXEL_FORMAT_NV12, 2, 2, {pixels, pixels}, {2, 0}};
    orrin_image zeroWidth{ORRIN_PIXEL_FORMAT_RGB24, 0, 2, {pixels, nullptr}, {6, 0}};
    orrin_camera_frame badFrame{0, 0, &shortStride};
    orrin_camera_frame nanLight{1, kNaN, nullptr};
    const float nanPoint[] = {0, kNaN, 0};
    orrin_image depth{ORRIN_PIXEL_FORMAT_R8, 2, 2, {pixels, nullptr}, {2, 0}};

    struct Case {
        const char* what;
        int32_t status;
    };
    const std::string before = Inspect(host, "objects");
    const Case cases[] = {
        {"NaN plane", orrin_ar_planes_changed(host.module(), &nanPlane, 1, nullptr, 0, nullptr, 0)},
        {"2-point boundary",
         orrin_ar_planes_changed(host.module(), &shortBoundary, 1, nullptr, 0, nullptr, 0)},
        {"plane without id",
         orrin_ar_planes_changed(host.module(), &noId, 1, nullptr, 0, nullptr, 0)},
        {"unknown removal",
         orrin_ar_planes_changed(host.module(), nullptr, 0, nullptr, 0, &unknown, 1)},
        {"unknown update",
         orrin_ar_planes_changed(host.module(), nullptr, 0, &unknownUpdate, 1, nullptr, 0)},
        {"negative count",
         orrin_ar_planes_changed(host.module(), nullptr, -1, nullptr, 0, nullptr, 0)},
        {"infinite camera", orrin_ar_camera(host.module(), &infinitePose)},
        {"zero rotation", orrin_ar_camera(host.module(), &zeroRotation)},
        {"NULL pose", orrin_ar_camera(host.module(), nullptr)},
        {"NaN intrinsics", orrin_ar_intrinsics(host.module(), kNaN, 1, 1, 1, 10, 10)},
        {"zero image size intrinsics", orrin_ar_intrinsics(host.module(), 1, 1, 1, 1, 0, 10)},
        {"unknown tracking state", orrin_ar_tracking_state(host.module(), 7)},
        {"short stride", orrin_ar_camera_frame(host.module(), &badFrame)},
        {"NaN light", orrin_ar_camera_frame(host.module(), &nanLight)},
        {"zero size depth", orrin_ar_depth(host.module(), &zeroSize, nullptr)},
        {"R8 depth", orrin_ar_depth(host.module(), &depth, nullptr)},
        {"NV21 without chroma", orrin_device_camera_frame(host.module(), "back", 0, &noChroma)},
        {"device frame with a zero stride",
         orrin_device_camera_frame(host.module(), "back", 0, &zeroStride)},
        {"device frame with a zero chroma stride",
         orrin_device_camera_frame(host.module(), "back", 0, &zeroChromaStride)},
        {"device frame zero wide", orrin_device_camera_frame(host.module(), "back", 0, &zeroWidth)},
        {"NaN point", orrin_ar_point_cloud(host.module(), {0, 1}, nanPoint, 1)},
        {"bad screen", orrin_screen(host.module(), 0, 100, ORRIN_ORIENTATION_PORTRAIT)},
        {"bad orientation", orrin_screen(host.module(), 100, 100, 9)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.status, ORRIN_ERROR_INVALID_ARGUMENT) << c.what;
    }
    EXPECT_EQ(host.Errors().size(), std::size(cases));
    EXPECT_EQ(Inspect(host, "objects"), before);
}

// A null module has no host that could be sent an error line, so the returned code is all there is
// to check.
TEST_F(ArFeedApiTest, NullModuleIsRefusedByEveryFeedCall) {
    orrin_pose pose = Pose(0, 0, 0);
    EXPECT_EQ(orrin_ar_camera(nullptr, &pose), ORRIN_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(orrin_ar_tracking_state(nullptr, 0), ORRIN_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(orrin_ar_planes_changed(nullptr, nullptr, 0, nullptr, 0, nullptr, 0),
              ORRIN_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(orrin_touch(nullptr, 0, ORRIN_TOUCH_BEGAN, 1, 1), ORRIN_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(orrin_press(nullptr, "UndoButton"), ORRIN_ERROR_INVALID_ARGUMENT);
}

// The world position of the first active object whose name starts with `prefix`.
std::optional<testing::Vec3d> PositionOf(TestHost& host, const std::string& prefix) {
    for (const testing::ObjectView& object :
         testing::ModuleSnapshot::Objects(host.module()).objects) {
        if (object.name.starts_with(prefix)) {
            return object.position;
        }
    }
    return std::nullopt;
}

TEST_F(ArFeedApiTest, FedPlaneAndCameraShowAtTheirPosesInTheScene) {
    orrin_plane floor = Floor(5, -1.4f);
    const float boundary[] = {-1, -1.5f, 1, -1.5f, 1, 1.5f, -1, 1.5f};
    floor.boundary = boundary;
    floor.boundary_count = 4;
    ASSERT_EQ(orrin_ar_planes_changed(host.module(), &floor, 1, nullptr, 0, nullptr, 0), ORRIN_OK);
    for (int i = 0; i < 3; ++i) {
        orrin_pose camera = Pose(0.1f * i, 0, 0.2f * i);
        ASSERT_EQ(orrin_ar_camera(host.module(), &camera), ORRIN_OK);
        host.Frames(1);
    }
    auto plane = PositionOf(host, "ARPlane");
    ASSERT_TRUE(plane.has_value()) << Inspect(host, "objects").substr(0, 400);
    EXPECT_NEAR(plane->x, 0.5, 1e-5);
    EXPECT_NEAR(plane->y, -1.4, 1e-5);
    EXPECT_NEAR(plane->z, 1.5, 1e-5);
    auto camera = PositionOf(host, "AR Camera");
    ASSERT_TRUE(camera.has_value());
    EXPECT_NEAR(camera->x, 0.2, 1e-5);
    EXPECT_NEAR(camera->z, 0.4, 1e-5);

    // The plane moves with its update and goes with its removal.
    floor.pose.position[1] = -1.5f;
    ASSERT_EQ(orrin_ar_planes_changed(host.module(), nullptr, 0, &floor, 1, nullptr, 0), ORRIN_OK);
    EXPECT_NEAR(PositionOf(host, "ARPlane")->y, -1.5, 1e-5);
    ASSERT_EQ(orrin_ar_planes_changed(host.module(), nullptr, 0, nullptr, 0, &floor.id, 1),
              ORRIN_OK);
    EXPECT_FALSE(PositionOf(host, "ARPlane").has_value());
    EXPECT_TRUE(host.Errors().empty());
}

// Valid data at the wrong time is not a host's mistake: the calls return ORRIN_OK and log no
// error, unlike the invalid data above. A host may therefore start its feed before the AR scene is
// open.
TEST(FeedOutsideTheArSceneTest, IsAcceptedAndDropped) {
    TestHost host;  // still in the first scene
    orrin_plane floor = Floor(1, -1.4f);
    orrin_pose pose = Pose(0, 0, 0);
    EXPECT_EQ(orrin_ar_planes_changed(host.module(), &floor, 1, nullptr, 0, nullptr, 0), ORRIN_OK);
    EXPECT_EQ(orrin_ar_camera(host.module(), &pose), ORRIN_OK);
    EXPECT_TRUE(host.Errors().empty());
}

}  // namespace
}  // namespace orrin
