/*
 * Checks how local position, rotation and scale combine into a world pose, and how reparenting,
 * turning, path lookup and destruction affect the hierarchy. Tests build small trees with Make()
 * and compare against axis-aligned poses, so expected vectors can be worked out by hand. The axes
 * are x right, y up and z forward, and a turn of 90 degrees about y carries forward from +z to +x.
 */
#include <gtest/gtest.h>

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/scene/SceneObject.h"
#include "support/EngineFixture.h"

namespace orrin::platform {
namespace {

// Vectors compare within 1e-5, so EXPECT_EQ reads as "the same point".
class TransformTest : public testing::EngineFixture {
protected:
    Transform& Make(const char* name, Transform* parent = nullptr) {
        return scene().CreateObject(name, parent).transform();
    }
};

TEST_F(TransformTest, ChildWorldPoseComposesParentRotationScaleAndPosition) {
    Transform& parent = Make("parent");
    parent.SetPosition({1, 0, 0});
    parent.SetRotation(Quat::Euler(0, 90, 0));  // its forward is world right
    parent.SetLocalScale({2, 2, 2});
    Transform& child = Make("child", &parent);
    child.SetLocalPosition({0, 0, 1});

    // Scale comes first, then rotation, then position: (0,0,1) becomes (0,0,2), turns to (2,0,0)
    // and moves by (1,0,0) to (3,0,0).
    EXPECT_EQ(child.position(), (Vec3{3, 0, 0}));
    EXPECT_EQ(child.forward(), (Vec3{1, 0, 0}));
    EXPECT_EQ(child.lossyScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(parent.InverseTransformPoint(child.position()), (Vec3{0, 0, 1}));
    // A direction is only rotated and keeps length 1, while a vector is scaled too and comes out
    // with length 2. Neither picks up the parent's position.
    EXPECT_EQ(parent.TransformDirection({0, 0, 1}), (Vec3{1, 0, 0}));
    EXPECT_EQ(parent.TransformVector({0, 0, 1}), (Vec3{2, 0, 0}));
    EXPECT_EQ(parent.InverseTransformVector({2, 0, 0}), (Vec3{0, 0, 1}));
    EXPECT_EQ(parent.localToWorldMatrix().MultiplyPoint3x4({0, 0, 1}), (Vec3{3, 0, 0}));
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalValuesAsAsked) {
    Transform& parent = Make("parent");
    parent.SetPosition({0, 1, 0});
    parent.SetRotation(Quat::Euler(0, 90, 0));

    Transform& kept = Make("kept");
    kept.SetPosition({5, 0, 0});
    kept.SetParent(&parent, true);
    EXPECT_EQ(kept.position(), (Vec3{5, 0, 0}));
    // Its forward stays on world z although the parent is turned, so the local rotation must have
    // been adjusted to cancel the parent's.
    EXPECT_EQ(kept.forward(), (Vec3{0, 0, 1}));

    Transform& local = Make("local");
    local.SetPosition({0, 0, 2});
    local.SetParent(&parent, false);
    EXPECT_EQ(local.localPosition(), (Vec3{0, 0, 2}));
    // The untouched local (0,0,2) is now read in the parent's space: turned to (2,0,0), then
    // raised by the parent's y of 1.
    EXPECT_EQ(local.position(), (Vec3{2, 1, 0}));

    local.SetParent(nullptr, true);
    EXPECT_EQ(local.position(), (Vec3{2, 1, 0}));
    // "local" has left again, so "kept" is the remaining child.
    EXPECT_EQ(parent.childCount(), 1);
}

TEST_F(TransformTest, SetParentRefusesACycle) {
    Transform& a = Make("a");
    Transform& b = Make("b", &a);
    // "b" already hangs below "a", so this would close a loop. The call is ignored and both
    // parents stay as they were.
    a.SetParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    a.SetParent(&a);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTargetWithUpKeptUp) {
    Transform& eye = Make("eye");
    eye.SetPosition({1, 2, 3});
    eye.LookAt(Vec3{1, 2, 3} + Vec3{1, 0, 0});
    EXPECT_EQ(eye.forward(), (Vec3{1, 0, 0}));
    EXPECT_EQ(eye.up(), (Vec3{0, 1, 0}));
    // Right follows from up and forward: with y up and forward on +x, it points to -z.
    EXPECT_EQ(eye.right(), (Vec3{0, 0, -1}));

    Quat before = eye.rotation();
    eye.LookAt(eye.position());  // no direction: unchanged
    EXPECT_TRUE(eye.rotation() == before);
}

TEST_F(TransformTest, RotateTurnsAboutOwnAxesOrTheWorlds) {
    Transform& t = Make("t");
    t.SetRotation(Quat::Euler(0, 90, 0));  // forward = world right
    t.Rotate(Vec3{90, 0, 0});              // pitch about its own right axis
    // A positive pitch tips forward downwards, from +x to -y. The turn uses the object's own right
    // axis, which is world -z here.
    EXPECT_EQ(t.forward(), (Vec3{0, -1, 0}));

    Transform& w = Make("w");
    w.SetRotation(Quat::Euler(0, 90, 0));
    w.Rotate(Vec3{90, 0, 0}, Transform::Space::World);  // about the world x axis
    // Forward lies on the turning axis and does not move; up swings from +y to +z.
    EXPECT_EQ(w.forward(), (Vec3{1, 0, 0}));
    EXPECT_EQ(w.up(), (Vec3{0, 0, 1}));
}

TEST_F(TransformTest, FindWalksChildNamesAndPaths) {
    Transform& root = Make("root");
    Transform& a = Make("a", &root);
    Transform& b = Make("b", &a);
    EXPECT_EQ(root.Find("a"), &a);
    EXPECT_EQ(root.Find("a/b"), &b);
    // A plain name is matched against direct children, so the grandchild "b" is found only through
    // "a/b".
    EXPECT_EQ(root.Find("b"), nullptr);
    EXPECT_EQ(root.Find("a/missing"), nullptr);
    EXPECT_TRUE(b.IsChildOf(root));
    EXPECT_EQ(&b.root(), &root);
}

TEST_F(TransformTest, DestroyedChildLeavesItsParentAtOnce) {
    Transform& root = Make("root");
    Transform& child = Make("child", &root);
    child.gameObject().Destroy();
    // No frame has run in between: the child leaves the list inside Destroy().
    EXPECT_EQ(root.childCount(), 0);
}

}  // namespace
}  // namespace orrin::platform
