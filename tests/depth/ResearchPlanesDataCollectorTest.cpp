// The tracked planes that go into the room result with the depth-sensor prototype, fed through
// the C interface as a host with a depth sensor would.

#include <gtest/gtest.h>
#include <simdjson.h>

#include <string>
#include <vector>

#include "bridge/ArCaptureConfig.h"
#include "bridge/ConfigManager.h"
#include "bridge/DataCollectionPlane.h"
#include "capture/CaptureProcessManager.h"
#include "depth/ResearchPlanesDataCollector.h"
#include "orrin/orrin.h"
#include "platform/math/Quat.h"
#include "platform/runtime/Player.h"
#include "support/CaptureDriver.h"
#include "support/TestHost.h"

namespace orrin {
namespace {

using platform::Quat;
using platform::Vec3;
using testing::CaptureDriver;
using testing::TestHost;

// The AR capture on a depth-sensor phone, the prototype switched on (or off) before the first
// plane arrives.
class ResearchPlanesScene {
public:
    explicit ResearchPlanesScene(bool prototype)
        : host([](orrin_options& options) { options.has_depth_sensor = 1; }) {
        capture.OpenArCapture();
        if (prototype) {
            // The corner step has no introduction with the prototype.
            capture.LeaveIntroductionsOpen();
        }
        capture.Inside(
            [&] { ConfigManager::Current()->AiConfig.IsLidarPrototypeEnabled = prototype; });
    }

    std::vector<DataCollectionPlane> Planes() {
        return capture.Inside([] {
            return platform::Player::Current()
                .FindObjectOfType<ResearchPlanesDataCollector>()
                ->GetDataCollectionPlanes();
        });
    }
    std::vector<std::string> Classifications() {
        std::vector<std::string> names;
        for (const DataCollectionPlane& plane : Planes()) {
            names.push_back(plane.Classification + (plane.IsFloorPlane ? " (floor)" : ""));
        }
        return names;
    }
    int32_t Remove(uint64_t id) {
        const orrin_trackable_id removed{0, id};
        return orrin_ar_planes_changed(host.module(), nullptr, 0, nullptr, 0, &removed, 1);
    }

    TestHost host;
    CaptureDriver capture{host};
};

orrin_plane ResearchWall(uint64_t id, Vec3 center, uint64_t subsumedBy = 0) {
    orrin_plane wall = CaptureDriver::Plane(id, center, 3.0f, 2.4f, ORRIN_PLANE_ALIGNMENT_VERTICAL);
    wall.subsumed_by = {0, subsumedBy};
    return wall;
}

TEST(ResearchPlanesDataCollectorTest, TracksAddedUpdatedAndRemovedPlanesAndMarksTheFloor) {
    ResearchPlanesScene scene(true);
    scene.capture.AddFloor();
    ASSERT_EQ(scene.capture.AddPlanes({ResearchWall(2, {0, 0, 2}), ResearchWall(3, {2, 0, 0})}),
              ORRIN_OK);
    EXPECT_EQ(scene.Classifications(), (std::vector<std::string>{"Floor (floor)", "Wall", "Wall"}));

    // Merged into another plane: tracked, but not reported; an update keeps the plane's place.
    ASSERT_EQ(scene.capture.UpdatePlanes({ResearchWall(3, {2, 0, 0}, 2)}), ORRIN_OK);
    EXPECT_EQ(scene.Planes().size(), 2u);
    ASSERT_EQ(scene.capture.UpdatePlanes({ResearchWall(3, {2.5f, 0, 0})}), ORRIN_OK);
    const std::vector<DataCollectionPlane> planes = scene.Planes();
    ASSERT_EQ(planes.size(), 3u);
    EXPECT_FLOAT_EQ(planes[2].Position.x, 2.5f);

    // A floor removed before the end is gone, and nothing is the floor any more.
    ASSERT_EQ(scene.Remove(1), ORRIN_OK);
    EXPECT_EQ(scene.Classifications(), (std::vector<std::string>{"Wall", "Wall"}));
    EXPECT_TRUE(scene.host.Errors().empty()) << ::testing::PrintToString(scene.host.Errors());
}

TEST(ResearchPlanesDataCollectorTest, ARecordIsThePlaneInTheHostsRightHandedWorld) {
    ResearchPlanesScene scene(true);
    orrin_plane tilted = CaptureDriver::Plane(7, {1.0f, 0.5f, 2.0f}, 3.0f, 1.0f,
                                              ORRIN_PLANE_ALIGNMENT_NOT_AXIS_ALIGNED);
    const Quat rotation = Quat::Euler(20.0f, 30.0f, 40.0f);
    tilted.pose.rotation[0] = rotation.x;
    tilted.pose.rotation[1] = rotation.y;
    tilted.pose.rotation[2] = rotation.z;
    tilted.pose.rotation[3] = rotation.w;
    tilted.classification = ORRIN_PLANE_CLASSIFICATION_TABLE;
    ASSERT_EQ(scene.capture.AddPlanes({tilted}), ORRIN_OK);

    const std::vector<DataCollectionPlane> planes = scene.Planes();
    ASSERT_EQ(planes.size(), 1u);
    const DataCollectionPlane& plane = planes[0];
    EXPECT_FLOAT_EQ(plane.Position.x, 1.0f);
    EXPECT_FLOAT_EQ(plane.Position.y, 0.5f);
    EXPECT_FLOAT_EQ(plane.Position.z, -2.0f);
    EXPECT_FLOAT_EQ(plane.Extents.x, 1.5f);
    EXPECT_FLOAT_EQ(plane.Extents.y, 0.5f);
    EXPECT_EQ(plane.Classification, "Table");
    EXPECT_EQ(plane.PlaneAlignment, "NotAxisAligned");
    EXPECT_FALSE(plane.IsFloorPlane);

    // The mirrored rotation matrix keeps the plane's x axis and its normal; the record's
    // rotation carries exactly those, with z negated, and is a proper rotation.
    const auto mirror = [](Vec3 v) { return Vec3{v.x, v.y, -v.z}; };
    const Quat recorded = plane.Rotation;
    for (const Vec3 axis : {Vec3::right(), Vec3::up()}) {
        const Vec3 expected = mirror(rotation * axis);
        const Vec3 actual = recorded * axis;
        EXPECT_NEAR(actual.x, expected.x, 1e-5f);
        EXPECT_NEAR(actual.y, expected.y, 1e-5f);
        EXPECT_NEAR(actual.z, expected.z, 1e-5f);
    }
    EXPECT_NEAR(Quat::Dot(recorded, recorded), 1.0f, 1e-5f);
}

// The planes of a finished capture, read from the room JSON that the host gets.
std::vector<std::string> ListPlanesOfRoom(const std::string& json) {
    simdjson::dom::parser parser;
    std::vector<std::string> names;
    for (simdjson::dom::element plane : parser.parse(json)["ListPlanes"].get_array()) {
        std::string name(std::string_view(plane["Classification"].get_string()));
        if (bool(plane["IsFloorPlane"])) {
            name += " (floor)";
        }
        names.push_back(name);
    }
    return names;
}

TEST(ResearchPlanesDataCollectorTest, TheFinishedRoomListsThePlanesOnlyWithThePrototype) {
    for (const bool prototype : {true, false}) {
        SCOPED_TRACE(prototype);
        ResearchPlanesScene scene(prototype);
        scene.capture.AddFloor();
        ASSERT_EQ(scene.capture.AddPlanes({ResearchWall(2, {0, 0, 2})}), ORRIN_OK);
        scene.capture.Inside([] { CaptureProcessManager::Instance()->FinishCapture(); });
        scene.capture.Frames(1);
        const auto rooms = scene.host.CallsTo("closeRoom");
        ASSERT_EQ(rooms.size(), 1u);
        ASSERT_EQ(rooms[0].args.size(), 1u);
        EXPECT_EQ(ListPlanesOfRoom(rooms[0].args[0].string),
                  prototype ? (std::vector<std::string>{"Floor (floor)", "Wall"})
                            : std::vector<std::string>{});
        // Without the prototype it stops following planes at the first change.
        EXPECT_EQ(scene.capture.Inside([] {
            return platform::Player::Current()
                .FindObjectOfType<ResearchPlanesDataCollector>()
                ->enabled();
        }),
                  prototype);
    }
}

}  // namespace
}  // namespace orrin
