/*
 * Pins down three groups of transform helpers: clearing a container's children, reading a world
 * pose, and setting the insets of a stretched panel. Each test builds a small hierarchy in the
 * fixture's scene, calls the helper once or in sequence, and compares the transforms straight
 * afterwards without running a frame.
 */
#include "actors/SceneExtensions.h"

#include <gtest/gtest.h>

#include "platform/math/Quat.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"
#include "support/VectorMatchers.h"

namespace orrin {
namespace {

using platform::Quat;
using platform::Ref;
using platform::SceneObject;
using platform::Vec3;
using testing::Near;
using Veranto::Extensions::SceneExtensions;

class SceneExtensionsTest : public testing::EngineFixture {};

TEST_F(SceneExtensionsTest, DestroyAllChildrenLeavesInactiveChildren) {
    SceneObject& content = scene().CreateObject("content");
    SceneObject& rowTemplate = scene().CreateObject("rowTemplate", &content.transform());
    rowTemplate.SetActive(false);
    // A Ref compares equal to null once its object is destroyed, so the rows can be checked after
    // the call.
    Ref<SceneObject> rows[] = {&scene().CreateObject("row1", &content.transform()),
                               &scene().CreateObject("row2", &content.transform())};
    SceneObject& grandchild = scene().CreateObject("cell", &rowTemplate.transform());

    SceneExtensions::DestroyAllChildren(content.transform());

    for (const Ref<SceneObject>& row : rows) {
        EXPECT_EQ(row, nullptr);
    }
    // The inactive template survives together with its own child, so a list can be cleared and
    // refilled from it.
    ASSERT_EQ(content.transform().childCount(), 1);
    EXPECT_EQ(content.transform().GetChild(0), &rowTemplate.transform());
    EXPECT_FALSE(grandchild.IsDestroyed());
    EXPECT_FALSE(content.IsDestroyed());
}

TEST_F(SceneExtensionsTest, ToPoseIsTheWorldPose) {
    SceneObject& parent = scene().CreateObject("parent");
    parent.transform().SetPositionAndRotation({1.0f, 2.0f, 3.0f}, Quat::Euler(0.0f, 90.0f, 0.0f));
    SceneObject& child = scene().CreateObject("child", &parent.transform());
    child.transform().SetLocalPosition({0.0f, 0.0f, 1.0f});
    child.transform().SetLocalRotation(Quat::Euler(0.0f, 45.0f, 0.0f));

    const platform::Pose pose = SceneExtensions::ToPose(child.transform());

    // The parent's 90 degree yaw turns the child's local +z into world +x, so (1, 2, 3) becomes
    // (2, 2, 3), and the yaws add up to 90 + 45 = 135.
    EXPECT_TRUE(Near(pose.position, {2.0f, 2.0f, 3.0f}));
    EXPECT_EQ(pose.rotation, Quat::Euler(0.0f, 135.0f, 0.0f));
}

TEST_F(SceneExtensionsTest, InsetsEachChangeOneOffset) {
    auto& rt = scene().CreateObject("panel").AddComponent<platform::RectTransform>();
    // With the anchors on the parent's corners, the offsets are distances from its edges. Four
    // different starting values make a write to the wrong component show.
    rt.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rt.SetOffsetMin({1.0f, 2.0f});
    rt.SetOffsetMax({-3.0f, -4.0f});

    SceneExtensions::SetLeft(rt, 10.0f);
    EXPECT_FLOAT_EQ(rt.offsetMin().x, 10.0f);
    EXPECT_FLOAT_EQ(rt.offsetMin().y, 2.0f);
    SceneExtensions::SetBottom(rt, 20.0f);
    EXPECT_FLOAT_EQ(rt.offsetMin().x, 10.0f);
    EXPECT_FLOAT_EQ(rt.offsetMin().y, 20.0f);
    SceneExtensions::SetRight(rt, 30.0f);
    // Right and top are stored negated in offsetMax, so a positive inset moves the edge inwards:
    // 30 becomes -30.
    EXPECT_FLOAT_EQ(rt.offsetMax().x, -30.0f);
    EXPECT_FLOAT_EQ(rt.offsetMax().y, -4.0f);
    SceneExtensions::SetTop(rt, 40.0f);
    EXPECT_FLOAT_EQ(rt.offsetMax().x, -30.0f);
    EXPECT_FLOAT_EQ(rt.offsetMax().y, -40.0f);
    EXPECT_FLOAT_EQ(rt.offsetMin().x, 10.0f) << "the other corner stays";
    EXPECT_FLOAT_EQ(rt.offsetMin().y, 20.0f);
}

}  // namespace
}  // namespace orrin
