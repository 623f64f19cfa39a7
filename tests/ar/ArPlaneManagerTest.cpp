// Plane reports from the host: the plane objects they make, the notifications listeners get,
// refused reports, detection switched off, and anchors riding on planes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ar/ArAnchor.h"
#include "ar/ArAnchorManager.h"
#include "ar/ArNames.h"
#include "ar/ArPlane.h"
#include "ar/ArPlaneManager.h"
#include "ar/ArSceneFixture.h"
#include "platform/physics/Physics.h"
#include "platform/physics/QuadCollider.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Layers.h"

namespace orrin::ar {
namespace {

using platform::Quat;
using platform::Vec2;
using platform::Vec3;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing::Vec2Near;
using testing::Vec3Near;

// Tests feed reports through the base fixture and read the results back here. The recorder is
// subscribed during construction, before any test's own listener, so events holds one entry for
// each raise of planesChanged since the start or the last clear().
class ArPlaneManagerTest : public testing::ArSceneFixture {
protected:
    // Holds the low halves of the ids instead of plane pointers, because a removed plane is
    // destroyed by the time Feed returns. The low half is enough to tell planes apart here, as
    // Id() gives them all the same high half.
    struct Event {
        std::vector<uint64_t> added, updated, removed;
    };

    static constexpr int kPlaneLayer = 13;

    // The base class has already built the AR objects when this body runs, so the layer is in
    // place before the first report can make a plane object.
    ArPlaneManagerTest() {
        manager().planeLayer = kPlaneLayer;
        manager().planesChanged.Subscribe([this](const PlanesChangedArgs& args) {
            Event event;
            for (ArPlane* plane : args.added) {
                event.added.push_back(plane->trackableId().low);
            }
            for (ArPlane* plane : args.updated) {
                event.updated.push_back(plane->trackableId().low);
            }
            for (ArPlane* plane : args.removed) {
                // Still whole while listeners look at it, but no longer tracked.
                EXPECT_FALSE(plane->IsDestroyed());
                // Lookup must already fail inside the callback: a listener sees the manager as it
                // stands after the report, while the plane it is handed can still be read.
                EXPECT_EQ(manager().GetPlane(plane->trackableId()), nullptr);
                event.removed.push_back(plane->trackableId().low);
            }
            events.push_back(event);
        });
    }

    ArPlaneManager& manager() { return *ar.planeManager; }
    // The id must be tracked, since a reference has no way to say that there is no plane. Tests
    // look the plane up again after a report instead of keeping the reference.
    ArPlane& PlaneOf(uint64_t id) {
        ArPlane* plane = manager().GetPlane(Id(id));
        EXPECT_NE(plane, nullptr) << id;
        return *plane;
    }
    // Keeps the manager's own iteration order. The callers compare with ElementsAre, so they check
    // that order as well as the ids.
    std::vector<uint64_t> TrackedIds() {
        std::vector<uint64_t> ids;
        for (ArPlane* plane : manager().trackables()) {
            ids.push_back(plane->trackableId().low);
        }
        return ids;
    }

    std::vector<Event> events;
};

TEST_F(ArPlaneManagerTest, NotificationsReachListenersInOrderWithTheirPlanes) {
    std::vector<int> order;
    manager().planesChanged.Subscribe([&order](const PlanesChangedArgs&) { order.push_back(2); });
    manager().planesChanged.Subscribe([&order](const PlanesChangedArgs&) { order.push_back(3); });

    // Three reports, three raises: two planes added, then one added and one updated together, then
    // one removed. Mixing kinds in the second report shows that they arrive in one notification,
    // not in two.
    ASSERT_TRUE(Feed({Floor(1, {0, -1.4f, 1}, {2, 2}), Floor(2, {3, -1.4f, 1}, {1, 1})}));
    ASSERT_TRUE(Feed({Floor(3, {0, -0.7f, 0}, {1, 1})}, {Floor(1, {0, -1.5f, 1}, {3, 2})}));
    ASSERT_TRUE(Feed({}, {}, {Id(2)}));

    ASSERT_EQ(events.size(), 3u);
    EXPECT_THAT(events[0].added, ElementsAre(1u, 2u));
    EXPECT_THAT(events[0].updated, IsEmpty());
    EXPECT_THAT(events[1].added, ElementsAre(3u));
    EXPECT_THAT(events[1].updated, ElementsAre(1u));
    EXPECT_THAT(events[2].removed, ElementsAre(2u));
    // Two listeners over three reports give 2, 3 three times. Finishing one listener's calls
    // before the next one's would give 2, 2, 2, 3, 3, 3, and calling the newest first would give
    // 3, 2.
    EXPECT_THAT(order, ElementsAre(2, 3, 2, 3, 2, 3));

    EXPECT_THAT(TrackedIds(), ElementsAre(1u, 3u));
    EXPECT_EQ(manager().GetPlane(Id(2)), nullptr);
    // Both values come from the second report: the centre went from y = -1.4 to -1.5 and the size
    // from 2 x 2 to 3 x 2. The later removal of plane 2 must leave them alone.
    EXPECT_PRED_FORMAT2(Vec3Near, PlaneOf(1).center(), (Vec3{0, -1.5f, 1}));
    EXPECT_PRED_FORMAT2(Vec2Near, PlaneOf(1).size(), (Vec2{3, 2}));
}

TEST_F(ArPlaneManagerTest, PlaneObjectCarriesTheReportedPlane) {
    PlaneData wall = Floor(5, {1, 0.2f, 2}, {4, 2.5f}, {{-2, -1}, {2, -1}, {0, 1.25f}});
    // The 90 degree pitch stands the plane upright, so its normal is horizontal and a normal that
    // ignored the rotation would be caught. The 30 degree yaw keeps it off the world axes.
    wall.pose.rotation = Quat::Euler(90, 30, 0);
    wall.alignment = PlaneAlignment::Vertical;
    wall.classification = PlaneClassification::Wall;
    wall.subsumedBy = Id(1);
    // Plane 1 is tracked before the wall names it in subsumedBy, so the id can be resolved to a
    // plane object below.
    ASSERT_TRUE(Feed({Floor(1, {0, -1.4f, 0}, {2, 2})}));
    ASSERT_TRUE(Feed({wall}));

    ArPlane& plane = PlaneOf(5);
    EXPECT_EQ(plane.transform().parent(), &origin.transform());
    EXPECT_EQ(plane.gameObject().layer(), kPlaneLayer);
    EXPECT_PRED_FORMAT2(Vec3Near, plane.center(), (Vec3{1, 0.2f, 2}));
    EXPECT_EQ(plane.pose().rotation, wall.pose.rotation);
    EXPECT_PRED_FORMAT2(Vec3Near, plane.normal(), wall.pose.rotation * Vec3::up());
    EXPECT_EQ(plane.alignment(), PlaneAlignment::Vertical);
    EXPECT_EQ(plane.classification(), PlaneClassification::Wall);
    // Half the reported size: (4, 2.5) gives (2, 1.25). The outline can't be the source by its
    // span, as its y runs from -1 to 1.25, which is 2.25 and would halve to 1.125.
    EXPECT_PRED_FORMAT2(Vec2Near, plane.extents(), (Vec2{2, 1.25f}));
    EXPECT_EQ(plane.boundary().size(), 3u);
    EXPECT_EQ(plane.subsumedBy(), &PlaneOf(1));
    EXPECT_EQ(PlaneOf(1).subsumedBy(), nullptr);
    // The infinite plane goes through the centre and faces along the normal.
    const platform::Plane infinite = plane.infinitePlane();
    EXPECT_NEAR(infinite.GetDistanceToPoint(plane.center()), 0.0f, 1e-5f);
    // The distance is signed: two metres along the normal must read +2, where a plane facing the
    // other way would give -2. The check at the centre alone would pass for both.
    EXPECT_NEAR(infinite.GetDistanceToPoint(plane.center() + plane.normal() * 2), 2.0f, 1e-5f);

    // Without a boundary from the host, the size's rectangle stands in.
    EXPECT_THAT(PlaneOf(1).boundary(),
                ElementsAre(Vec2{-1, -1}, Vec2{-1, 1}, Vec2{1, 1}, Vec2{1, -1}));
}

TEST_F(ArPlaneManagerTest, PlaneObjectShowsItsMeshAndOutline) {
    // corners is the number of outline points expected on the object, which differs from
    // boundary.size() when the host sends none and the four rectangle corners are used.
    struct Case {
        const char* name;
        std::vector<Vec2> boundary;
        size_t corners;
    };
    // The two windings must both end up as a mesh that faces up, so the triangle order can't
    // simply follow the order in which the host lists the points.
    const std::vector<Case> cases = {
        {"counter-clockwise", {{1, 0}, {0, 1}, {-1, 0}, {0, -1}}, 4},
        {"clockwise", {{0, -1}, {-1, 0}, {0, 1}, {1, 0}, {0.8f, -0.6f}}, 5},
        {"none: the rectangle", {}, 4},
    };
    uint64_t id = 1;
    // Planes from earlier rounds stay tracked, so each round needs a fresh id. The update after
    // the loop relies on this: id 2 is the clockwise plane with five corners.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Feed({Floor(id, {0, -1.4f, 1}, {2, 2}, c.boundary)}));
        platform::SceneObject& object = PlaneOf(id).gameObject();
        ASSERT_NE(object.GetComponent<platform::MeshRenderer>(), nullptr);
        auto* filter = object.GetComponent<platform::MeshFilter>();
        ASSERT_TRUE(filter != nullptr && filter->mesh() != nullptr);
        const platform::Mesh& mesh = *filter->mesh();
        // One vertex more than the outline has, and one triangle for each outline edge. Five
        // corners give 6 vertices and 15 indices.
        ASSERT_EQ(mesh.vertexCount(), static_cast<int>(c.corners + 1));
        ASSERT_EQ(mesh.triangles().size(), c.corners * 3);
        for (size_t t = 0; t < mesh.triangles().size(); t += 3) {
            const Vec3 a = mesh.vertices()[mesh.triangles()[t]];
            const Vec3 b = mesh.vertices()[mesh.triangles()[t + 1]];
            const Vec3 d = mesh.vertices()[mesh.triangles()[t + 2]];
            // A positive y in the cross product means the winding faces up along the plane's
            // normal. The strict comparison also rejects triangles with no area.
            EXPECT_GT(Vec3::Cross(b - a, d - a).y, 0.0f) << "triangle " << t / 3 << " faces down";
        }

        auto* outline = object.GetComponent<platform::LineRenderer>();
        ASSERT_NE(outline, nullptr);
        EXPECT_TRUE(outline->loop);
        // Points in local space let the outline follow the plane's transform. That is why the
        // expected points below have y = 0 although the plane lies at y = -1.4.
        EXPECT_FALSE(outline->useWorldSpace);
        ASSERT_EQ(outline->positionCount(), static_cast<int>(c.corners));
        // Read from the plane, not from the case, because the rectangle case feeds an empty list
        // and the plane fills in the corners.
        const std::vector<Vec2>& boundary = PlaneOf(id).boundary();
        for (size_t i = 0; i < c.corners; ++i) {
            EXPECT_PRED_FORMAT2(Vec3Near, outline->GetPosition(static_cast<int>(i)),
                                (Vec3{boundary[i].x, 0, boundary[i].y}));
        }
        ++id;
    }

    // An update with fewer points rebuilds both.
    ASSERT_TRUE(Feed({}, {Floor(2, {0, -1.4f, 1}, {2, 2}, {{0, 1}, {1, -1}, {-1, -1}})}));
    // Plane 2 had five corners, so 6 vertices and 5 outline points. With three corners the mesh
    // drops to 3 + 1 = 4 vertices and the outline to 3 points, so nothing of the longer outline is
    // left over.
    EXPECT_EQ(PlaneOf(2).gameObject().GetComponent<platform::MeshFilter>()->mesh()->vertexCount(),
              4);
    EXPECT_EQ(PlaneOf(2).gameObject().GetComponent<platform::LineRenderer>()->positionCount(), 3);
}

TEST_F(ArPlaneManagerTest, UpdateMovesThePlaneAndItsAnchor) {
    ASSERT_TRUE(Feed({Floor(1, {0, -1.4f, 1}, {2, 2})}));
    // The pose is given in world space: half a metre along x from the plane's centre at (0, -1.4,
    // 1).
    ArAnchor* anchor =
        ar.anchorManager->AttachAnchor(PlaneOf(1), {{0.5f, -1.4f, 1}, Quat::identity()});
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(anchor->attachedPlane(), &PlaneOf(1));
    EXPECT_PRED_FORMAT2(Vec3Near, anchor->pose().position, (Vec3{0.5f, -1.4f, 1}));
    platform::SceneObject& hung = scene().CreateObject("corner", &anchor->transform());
    hung.transform().SetLocalPosition({0, 0, 0.25f});

    PlaneData moved = Floor(1, {1, -1.2f, 1}, {2, 2});
    moved.pose.rotation = Quat::Euler(0, 90, 0);
    // Nothing is asked of the anchor manager here; the plane's update alone has to carry the
    // anchor and whatever hangs from it.
    ASSERT_TRUE(Feed({}, {moved}));

    EXPECT_PRED_FORMAT2(Vec3Near, PlaneOf(1).center(), (Vec3{1, -1.2f, 1}));
    // Half a metre along the plane's x, which a quarter turn about y points along world -z;
    // the corner's quarter metre along the anchor's z now points along world +x.
    EXPECT_PRED_FORMAT2(Vec3Near, anchor->pose().position, (Vec3{1, -1.2f, 0.5f}));
    // The anchor was attached with no rotation to a plane with none, so after the turn the two
    // rotations are the same.
    EXPECT_EQ(anchor->pose().rotation, moved.pose.rotation);
    EXPECT_PRED_FORMAT2(Vec3Near, hung.transform().position(), (Vec3{1.25f, -1.2f, 0.5f}));
    EXPECT_THAT(ar.anchorManager->trackables(), ElementsAre(anchor));
}

TEST_F(ArPlaneManagerTest, RefusedReportChangesNothing) {
    PlaneData noId = Floor(3, {}, {1, 1});
    noId.id = {};
    struct Case {
        const char* name;
        std::vector<PlaneData> added;
        std::vector<PlaneData> updated;
        std::vector<TrackableId> removed;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"unknown update",
         {Floor(3, {}, {1, 1})},
         {Floor(1, {5, 5, 5}, {1, 1}), Floor(9, {}, {1, 1})},
         {},
         "updated plane 0000000000000007-0000000000000009 is not tracked"},
        {"unknown removal",
         {Floor(3, {}, {1, 1})},
         {Floor(1, {5, 5, 5}, {1, 1})},
         {Id(2), Id(9)},
         "removed plane 0000000000000007-0000000000000009 is not tracked"},
        {"added again",
         {Floor(1, {}, {1, 1})},
         {},
         {},
         "added plane 0000000000000007-0000000000000001 is already tracked"},
        {"added twice in one report",
         {Floor(4, {}, {1, 1}), Floor(4, {}, {1, 1})},
         {},
         {},
         "added plane 0000000000000007-0000000000000004 is already tracked"},
        {"removed twice in one report",
         {Floor(3, {}, {1, 1})},
         {},
         {Id(2), Id(1), Id(2)},
         "removed plane 0000000000000007-0000000000000002 is named twice"},
        {"updated in the report that adds it",
         {Floor(4, {}, {1, 1})},
         {Floor(4, {}, {1, 1})},
         {},
         "updated plane 0000000000000007-0000000000000004 is not tracked"},
        {"no identifier", {noId}, {}, {}, "an added plane has no identifier"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Feed({Floor(1, {0, -1.4f, 1}, {2, 2}), Floor(2, {1, -1.4f, 1}, {2, 2})}));
        events.clear();
        const size_t objectCount = scene().objects().size();

        EXPECT_FALSE(Feed(c.added, c.updated, c.removed));
        EXPECT_THAT(lastError, HasSubstr(c.error));
        EXPECT_TRUE(events.empty());
        EXPECT_THAT(TrackedIds(), ElementsAre(1u, 2u));
        EXPECT_PRED_FORMAT2(Vec3Near, PlaneOf(1).center(), (Vec3{0, -1.4f, 1}));
        EXPECT_EQ(scene().objects().size(), objectCount);
        // Logging the refusal is the caller's part.
        EXPECT_TRUE(bridge.errors.empty());

        ASSERT_TRUE(Feed({}, {}, {Id(1), Id(2)}));
        player.CollectGarbage();
    }
}

TEST_F(ArPlaneManagerTest, RemovedPlaneIsDestroyedButItsAnchorStays) {
    ASSERT_TRUE(Feed({Floor(1, {0, -1.4f, 1}, {2, 2})}));
    // A Ref turns false once its object is destroyed, so the removal can be checked without
    // touching the plane itself.
    platform::Ref<platform::SceneObject> planeObject = &PlaneOf(1).gameObject();
    ArAnchor* anchor =
        ar.anchorManager->AttachAnchor(PlaneOf(1), {{0.5f, -1.4f, 1}, Quat::Euler(0, 45, 0)});
    ASSERT_NE(anchor, nullptr);
    platform::Ref<platform::SceneObject> hung =
        &scene().CreateObject("corner", &anchor->transform());

    // The plane never named another in subsumedBy, so there is no plane to take the anchor over
    // and it goes back to the session origin.
    ASSERT_TRUE(Feed({}, {}, {Id(1)}));

    EXPECT_FALSE(planeObject);
    EXPECT_TRUE(manager().trackables().empty());
    // Capture objects hang from the floor's anchor: a merged-away floor must not take them.
    ASSERT_FALSE(anchor->IsDestroyed());
    EXPECT_TRUE(hung);
    EXPECT_EQ(anchor->attachedPlane(), nullptr);
    EXPECT_EQ(anchor->transform().parent(), &origin.transform());
    // Changing the parent must not move the anchor: its world position and 45 degree turn stay as
    // they were when it was attached.
    EXPECT_PRED_FORMAT2(Vec3Near, anchor->pose().position, (Vec3{0.5f, -1.4f, 1}));
    EXPECT_EQ(anchor->pose().rotation, Quat::Euler(0, 45, 0));

    // The id is free again.
    EXPECT_TRUE(Feed({Floor(1, {0, -1.4f, 1}, {2, 2})}));
}

// A plane merged into another takes its anchors there: they keep their world pose and ride on the
// plane that merged it from then on. Listeners already see where they went.
TEST_F(ArPlaneManagerTest, AnchorOfAMergedPlaneMovesToThePlaneThatMergedIt) {
    struct Case {
        const char* name;
        std::vector<PlaneData> before;  // besides the merged plane 1
        std::vector<PlaneData> added;   // with the removal
        std::vector<uint64_t> removed;  // besides plane 1
        uint64_t subsumedBy;            // what plane 1 names; 0: none
        uint64_t carrier;               // the plane the anchor ends on; 0: the session origin
    };
    // Takes the plane by value and returns the changed copy, so a merged plane can be written
    // inline in the table.
    const auto mergedInto = [](PlaneData plane, uint64_t into) {
        plane.subsumedBy = Id(into);
        return plane;
    };
    // The last case is a chain: 1 names 2 and 2 names 3, and 1 and 2 leave in the same report.
    // Stopping at 2 would tie the anchor to a plane that is going away, so the search has to go on
    // to 3. In the third case id 9 is not tracked, which ends at the origin, as with no merge at
    // all.
    const std::vector<Case> cases = {
        {"tracked before", {Floor(2, {1, -1.4f, 1}, {6, 6})}, {}, {}, 2, 2},
        {"added with the removal", {}, {Floor(2, {1, -1.4f, 1}, {6, 6})}, {}, 2, 2},
        {"never reported", {}, {}, {}, 9, 0},
        {"not merged", {Floor(2, {1, -1.4f, 1}, {6, 6})}, {}, {}, 0, 0},
        {"merged on through a plane removed with it",
         {mergedInto(Floor(2, {1, -1.4f, 1}, {3, 3}), 3), Floor(3, {1, -1.4f, 1}, {6, 6})},
         {},
         {2},
         2,
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PlaneData> before = c.before;
        before.push_back(Floor(1, {0, -1.4f, 1}, {2, 2}));
        ASSERT_TRUE(Feed(before));
        const Quat turn = Quat::Euler(0, 45, 0);
        ArAnchor* anchor = ar.anchorManager->AttachAnchor(PlaneOf(1), {{0.5f, -1.4f, 1}, turn});
        ASSERT_NE(anchor, nullptr);
        // Filled in by the listener with the anchor's parent at the moment of the raise, to
        // compare with the parent after the report.
        const platform::Transform* during = nullptr;
        const auto token = manager().planesChanged.Subscribe(
            [&](const PlanesChangedArgs&) { during = anchor->transform().parent(); });

        PlaneData last = Floor(1, {0, -1.4f, 1}, {2, 2});
        // Plane 1 is both updated and removed in one report, and the update is what names its new
        // owner. The update therefore has to be taken in before the removal decides where the
        // anchor goes.
        last.subsumedBy = c.subsumedBy != 0 ? Id(c.subsumedBy) : TrackableId{};
        std::vector<TrackableId> removed = {Id(1)};
        for (uint64_t id : c.removed) {
            removed.push_back(Id(id));
        }
        ASSERT_TRUE(Feed(c.added, {last}, removed));
        // The listener refers to this round's local variables, so it must be gone before the round
        // ends.
        manager().planesChanged.Unsubscribe(token);

        // Looked up after the report, because in the second case plane 2 doesn't exist until then.
        const platform::Transform& carrier =
            c.carrier != 0 ? PlaneOf(c.carrier).transform() : origin.transform();
        EXPECT_EQ(anchor->transform().parent(), &carrier);
        EXPECT_EQ(during, &carrier) << "listeners see the anchor where it went";
        EXPECT_EQ(anchor->attachedPlane(), c.carrier != 0 ? &PlaneOf(c.carrier) : nullptr);
        EXPECT_PRED_FORMAT2(Vec3Near, anchor->pose().position, (Vec3{0.5f, -1.4f, 1}));
        EXPECT_PRED_FORMAT2(Vec3Near, anchor->transform().up(), turn * Vec3::up());

        if (c.carrier != 0) {
            // The carrier drops 0.2 m: the anchor goes with it.
            PlaneData lower = Floor(c.carrier, {1, -1.6f, 1}, {6, 6});
            // Only the height differs from the carrier's earlier pose, so the anchor's x and z
            // must stay and its y goes from -1.4 to -1.6.
            ASSERT_TRUE(Feed({}, {lower}));
            EXPECT_PRED_FORMAT2(Vec3Near, anchor->pose().position, (Vec3{0.5f, -1.6f, 1}));
        }

        // Anchors outlive their planes, so this one has to be removed by itself or it would still
        // be there in the next round.
        ar.anchorManager->RemoveAnchor(*anchor);
        // Which planes are left depends on the case. With none left, as in the third case, the
        // report is empty and must still be accepted.
        std::vector<TrackableId> rest;
        for (ArPlane* plane : manager().trackables()) {
            rest.push_back(plane->trackableId());
        }
        ASSERT_TRUE(Feed({}, {}, rest));
        player.CollectGarbage();
    }
}

TEST_F(ArPlaneManagerTest, DetectionOffKeepsPlanesAsFoundAndStillRemoves) {
    ASSERT_TRUE(Feed({Floor(1, {0, -1.4f, 1}, {2, 2}), Floor(2, {2, -1.4f, 1}, {1, 1})}));
    manager().SetEnabled(false);
    events.clear();

    // One report with all three kinds: plane 3 must not appear, plane 1 must keep its old centre
    // and size, and plane 2 must go. The report still counts as accepted.
    ASSERT_TRUE(Feed({Floor(3, {0, -1, 0}, {1, 1})}, {Floor(1, {0, -1.0f, 1}, {5, 5})}, {Id(2)}));
    EXPECT_THAT(TrackedIds(), ElementsAre(1u));
    EXPECT_PRED_FORMAT2(Vec3Near, PlaneOf(1).center(), (Vec3{0, -1.4f, 1}));
    EXPECT_PRED_FORMAT2(Vec2Near, PlaneOf(1).size(), (Vec2{2, 2}));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_THAT(events[0].added, IsEmpty());
    EXPECT_THAT(events[0].updated, IsEmpty());
    EXPECT_THAT(events[0].removed, ElementsAre(2u));

    // The plane reported while off is not an unknown id, and nothing is said about it.
    events.clear();
    ASSERT_TRUE(Feed({}, {Floor(3, {0, -1, 0}, {1, 1})}));
    EXPECT_TRUE(events.empty());

    // Back on: updates apply again, and the plane reported while off appears with its update.
    manager().SetEnabled(true);
    ASSERT_TRUE(Feed({}, {Floor(3, {0, -0.9f, 0}, {1, 1}), Floor(1, {0, -1.3f, 1}, {2, 2})}));
    ASSERT_EQ(events.size(), 1u);
    // The host sends plane 3 as an update, but listeners hear of it as added, since no object for
    // it has existed until now. Its centre is the one in this report, y = -0.9, not the -1 sent
    // while detection was off.
    EXPECT_THAT(events[0].added, ElementsAre(3u));
    EXPECT_THAT(events[0].updated, ElementsAre(1u));
    EXPECT_PRED_FORMAT2(Vec3Near, PlaneOf(3).center(), (Vec3{0, -0.9f, 0}));
    EXPECT_PRED_FORMAT2(Vec3Near, PlaneOf(1).center(), (Vec3{0, -1.3f, 1}));
}

TEST_F(ArPlaneManagerTest, RemovalWhileDetectionOffForgetsAPlaneNeverMade) {
    manager().SetEnabled(false);
    ASSERT_TRUE(Feed({Floor(3, {0, -1, 0}, {1, 1})}));
    // Accepted although plane 3 never got an object: the id was remembered when it was reported.
    ASSERT_TRUE(Feed({}, {}, {Id(3)}));
    manager().SetEnabled(true);
    // The removal made the manager forget the id, so an update for it is refused even with
    // detection back on, and no plane appears.
    EXPECT_FALSE(Feed({}, {Floor(3, {0, -1, 0}, {1, 1})}));
    EXPECT_TRUE(events.empty());
}

TEST_F(ArPlaneManagerTest, ListenerMayUnsubscribeWhileRaised) {
    int calls = 0;
    // Both tokens are declared ahead of the listeners because the first one captures them by
    // reference, and later is not assigned until after that listener is subscribed. They hold
    // their real values by the first raise.
    ArEvent<PlanesChangedArgs>::Token first = 0;
    ArEvent<PlanesChangedArgs>::Token later = 0;
    first = manager().planesChanged.Subscribe([&](const PlanesChangedArgs&) {
        ++calls;
        manager().planesChanged.Unsubscribe(first);
        manager().planesChanged.Unsubscribe(later);  // so it is not called in this raise either
    });
    // Adds 100 so that a call to this listener stands out: calls would be 101 instead of 1.
    later = manager().planesChanged.Subscribe([&](const PlanesChangedArgs&) { calls += 100; });

    ASSERT_TRUE(Feed({Floor(1, {0, -1.4f, 1}, {2, 2})}));
    ASSERT_TRUE(Feed({}, {Floor(1, {0, -1.4f, 1}, {2, 2})}));
    EXPECT_EQ(calls, 1);
    // The fixture's own recorder gets both raises, so listeners that leave during a raise don't
    // cost the others their calls.
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(ArPlaneManagerTest, ColliderIsOnThePlaneLayerAndFollowsThePlane) {
    ASSERT_TRUE(Feed({Floor(1, {0, -1.4f, 1}, {2, 2})}));
    auto* collider = PlaneOf(1).gameObject().GetComponent<platform::QuadCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_PRED_FORMAT2(Vec2Near, collider->size(), (Vec2{2, 2}));

    const uint32_t planes = platform::Layers::Mask(kPlaneLayer);
    // At 2 x 2 the plane reaches from x = -1 to 1, so both rays meet it. At 1 x 1 it reaches from
    // -0.5 to 0.5: 0.9 then misses and 0.4 still hits.
    const platform::Ray nearEdge({0.9f, 0, 1}, Vec3::down());
    const platform::Ray middle({0.4f, 0, 1}, Vec3::down());
    platform::RaycastHit hit;
    ASSERT_TRUE(platform::Physics::Raycast(nearEdge, 10, planes, hit));
    EXPECT_EQ(hit.gameObject(), &PlaneOf(1).gameObject());
    EXPECT_PRED_FORMAT2(Vec3Near, hit.point, (Vec3{0.9f, -1.4f, 1}));
    // The inverted mask holds the other layers, so a hit here would mean that the collider is not
    // on the plane layer.
    EXPECT_FALSE(platform::Physics::Raycast(nearEdge, 10, ~planes, hit));

    // Shrunk and lowered: the ray near the old edge passes beside it.
    ASSERT_TRUE(Feed({}, {Floor(1, {0, -1.6f, 1}, {1, 1})}));
    EXPECT_FALSE(platform::Physics::Raycast(nearEdge, 10, planes, hit));
    ASSERT_TRUE(platform::Physics::Raycast(middle, 10, planes, hit));
    // The ray starts at y = 0, so the distance is the plane's new depth. The old 1.4 would mean
    // that the collider was resized but not moved.
    EXPECT_NEAR(hit.distance, 1.6f, 1e-5f);

    ASSERT_TRUE(Feed({}, {}, {Id(1)}));
    // The collider is gone as soon as the report returns; the test runs no frame or physics step
    // in between.
    EXPECT_FALSE(platform::Physics::Raycast(middle, 10, planes, hit));
}

TEST_F(ArPlaneManagerTest, RemovingAnAnchorTakesWhatHangsFromIt) {
    ASSERT_TRUE(Feed({Floor(1, {0, -1.4f, 1}, {2, 2})}));
    ArAnchor* anchor = ar.anchorManager->AttachAnchor(PlaneOf(1), PlaneOf(1).pose());
    ASSERT_NE(anchor, nullptr);
    // The anchor has an identifier of its own, even when it is placed exactly at the plane's pose.
    EXPECT_NE(anchor->trackableId(), PlaneOf(1).trackableId());
    platform::Ref<platform::SceneObject> hung =
        &scene().CreateObject("corner", &anchor->transform());

    EXPECT_TRUE(ar.anchorManager->RemoveAnchor(*anchor));
    EXPECT_FALSE(hung);
    EXPECT_TRUE(ar.anchorManager->trackables().empty());
    // Removing the same anchor twice is answered with false, as it is no longer tracked.
    EXPECT_FALSE(ar.anchorManager->RemoveAnchor(*anchor));
}

TEST(ArNamesTest, EnumerationsReadAsTheFrameworkNamesThem) {
    EXPECT_EQ(ArNames::Of(PlaneClassification::None), "None");
    EXPECT_EQ(ArNames::Of(PlaneClassification::Ceiling), "Ceiling");
    EXPECT_EQ(ArNames::Of(PlaneClassification::Window), "Window");
    // A number outside the enumeration reads as "None", the same as a plane without a
    // classification; the alignment check with -1 below expects the same.
    EXPECT_EQ(ArNames::Of(static_cast<PlaneClassification>(42)), "None");
    EXPECT_EQ(ArNames::Of(PlaneAlignment::HorizontalDown), "HorizontalDown");
    EXPECT_EQ(ArNames::Of(PlaneAlignment::NotAxisAligned), "NotAxisAligned");
    EXPECT_EQ(ArNames::Of(static_cast<PlaneAlignment>(-1)), "None");
}

}  // namespace
}  // namespace orrin::ar
