/*
 * Instantiates the corner, wall, detected corner and detected object templates by name and checks
 * what the capture relies on: filled references, parts that start hidden, layers, colliders and
 * mesh sizes. The fixture creates a ConfigManager and registers the four templates with the player
 * before a test runs. Each test then makes fresh instances through Make and inspects their
 * components. Nothing is simulated, so the checks describe the objects as they are right after
 * instantiation.
 */
#include <gtest/gtest.h>

#include "actors/AutoTileMaterial.h"
#include "actors/CornerActor.h"
#include "actors/DetectedCornerActor.h"
#include "actors/DetectedObjectActor.h"
#include "actors/WallActor.h"
#include "bridge/CaptureLayers.h"
#include "bridge/ConfigManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "scenes/CornerTemplate.h"
#include "scenes/DetectedCornerTemplate.h"
#include "scenes/DetectedObjectTemplate.h"
#include "scenes/WallTemplate.h"
#include "support/EngineFixture.h"
#include "support/VectorMatchers.h"

namespace orrin {
namespace {

using platform::SceneObject;
using platform::Vec3;
using testing::Near;

class CaptureTemplatesTest : public testing::EngineFixture {
protected:
    // The ConfigManager is in the scene before the first instance is made, so the actors start
    // with one present.
    CaptureTemplatesTest() {
        scene().CreateObject("ConfigManager").AddComponent<ConfigManager>();
        CornerTemplate::Register(player);
        WallTemplate::Register(player);
        DetectedCornerTemplate::Register(player);
        DetectedObjectTemplate::Register(player);
    }

    SceneObject& Make(std::string_view name) {
        // The name is the only link to the template: it must match the one used at registration,
        // which the first test pins down.
        SceneObject* made = player.Instantiate(name);
        EXPECT_NE(made, nullptr) << name;
        return *made;
    }
};

TEST_F(CaptureTemplatesTest, RegisteredUnderTheFactorysDefaultNames) {
    for (const char* name : {"Corner", "Wall", "DetectedCorner", "DetectedObject"}) {
        EXPECT_TRUE(player.HasTemplate(name)) << name;
    }
}

TEST_F(CaptureTemplatesTest, CornerIsWiredWithItsAimPartsHidden) {
    auto* corner = Make("Corner").GetComponent<CornerActor>();
    // An assertion rather than an expectation, because the lines below read the actor's fields and
    // must not run without it.
    ASSERT_NE(corner, nullptr);
    EXPECT_NE(corner->CornerRenderer, nullptr);
    EXPECT_NE(corner->RightAngleRenderer, nullptr);
    EXPECT_NE(corner->CrossRenderer, nullptr);
    EXPECT_NE(corner->TheGridMaterial, nullptr);
    EXPECT_NE(corner->DistanceLabel, nullptr);
    EXPECT_NE(corner->DebugLabel, nullptr);
    EXPECT_NE(corner->LidarShowAnimation, nullptr);
    for (auto* material : {corner->GreenMaterial.get(), corner->RedMaterial.get(),
                           corner->WhiteMaterial.get(), corner->DoorMaterial.get()}) {
        EXPECT_NE(material, nullptr);
    }
    EXPECT_TRUE(corner->TheGridMaterial->IsPlaneGrid);
    // The grid material has to point at the renderer of the corner's own grid object, not at
    // another renderer of the same instance.
    EXPECT_EQ(corner->TheGridMaterial->Renderer.get(),
              corner->TheGrid->GetComponent<platform::Renderer>());
    // The label and the cross hang below the aim pivot, so hiding or moving the pivot takes them
    // along.
    EXPECT_TRUE(
        corner->DistanceLabel->gameObject().transform().IsChildOf(corner->AimPivot->transform()));
    EXPECT_TRUE(corner->Cross->transform().IsChildOf(corner->AimPivot->transform()));
    for (SceneObject* hidden : {corner->AimPivot.get(), corner->RippleAim.get(),
                                corner->DebugContainer.get(), corner->SensorConePivot.get()}) {
        ASSERT_NE(hidden, nullptr);
        // activeSelf is the object's own flag, so each part must be switched off itself and not
        // merely sit below a hidden parent.
        EXPECT_FALSE(hidden->activeSelf()) << hidden->name();
    }
}

TEST_F(CaptureTemplatesTest, CornerPoleIsTwoUnitsTallWithTheHeightPivotAtItsFoot) {
    SceneObject& root = Make("Corner");
    auto* corner = root.GetComponent<CornerActor>();
    root.transform().SetPosition({1.0f, 0.5f, 2.0f});
    // The scale is read from the instance, so the foot's expected place follows the template if
    // its scale changes.
    const float scaleY = root.transform().localScale().y;

    const auto& pole = root.GetComponent<platform::MeshFilter>()->mesh();
    ASSERT_NE(pole, nullptr);
    EXPECT_TRUE(Near(pole->bounds().center, Vec3::zero()));
    // Extents are half sizes: centred on the origin, the pole reaches from -1 to 1, two units in
    // all.
    EXPECT_FLOAT_EQ(pole->bounds().extents.y, 1.0f);
    // The foot is one unscaled unit below the centre, so it lies scaleY below the root: 0.5 -
    // scaleY. Both pivots have to stand there for heights to be measured from the floor end of the
    // pole.
    EXPECT_TRUE(Near(corner->SetHeightPivot->transform().position(), {1.0f, 0.5f - scaleY, 2.0f}));
    EXPECT_TRUE(Near(corner->AimPivot->transform().position(), {1.0f, 0.5f - scaleY, 2.0f}));
}

TEST_F(CaptureTemplatesTest, WallIsWiredAndCarriesItsHeightPlane) {
    SceneObject& root = Make("Wall");
    auto* wall = root.GetComponent<WallActor>();
    ASSERT_NE(wall, nullptr);
    EXPECT_NE(wall->DistanceLabel, nullptr);
    EXPECT_NE(wall->TopCylinderRenderer, nullptr);
    EXPECT_NE(wall->BottomCylinder, nullptr);
    EXPECT_NE(wall->DebugLabel, nullptr);
    EXPECT_NE(wall->GreenMaterial, nullptr);
    EXPECT_NE(root.GetComponent<AutoTileMaterial>(), nullptr);
    EXPECT_FALSE(wall->DistanceContainer->activeSelf());
    // The wall's root itself carries the layer and the collider, so a ray limited to the height
    // plane layer can hit the wall directly.
    EXPECT_EQ(root.layer(), CaptureLayers::kWallHeightPlane);
    EXPECT_NE(root.GetComponent<platform::BoxCollider>(), nullptr);

    const auto& quad = root.GetComponent<platform::MeshFilter>()->mesh();
    ASSERT_NE(quad, nullptr);
    EXPECT_TRUE(Near(quad->bounds().center, Vec3::zero()));
    // A flat 1 × 1 quad around its centre, so the root's scale gives the wall's width and height
    // directly.
    EXPECT_TRUE(Near(quad->bounds().extents, {0.5f, 0.5f, 0.0f}));
    // Half a unit down is the lower edge of that quad, at whatever height the wall is scaled to.
    EXPECT_TRUE(Near(wall->SetHeightPivot->transform().localPosition(), {0.0f, -0.5f, 0.0f}));
}

TEST_F(CaptureTemplatesTest, DetectedActorsSitOnTheirRaycastLayers) {
    SceneObject& corner = Make("DetectedCorner");
    EXPECT_NE(corner.GetComponent<DetectedCornerActor>(), nullptr);
    // Layer and collider belong together: a raycast needs the collider to hit something and the
    // layer to select it.
    EXPECT_EQ(corner.layer(), CaptureLayers::kAiDetectedCorner);
    EXPECT_NE(corner.GetComponent<platform::Collider>(), nullptr);
    EXPECT_NE(corner.GetComponent<platform::MeshFilter>(), nullptr);

    SceneObject& object = Make("DetectedObject");
    EXPECT_NE(object.GetComponent<DetectedObjectActor>(), nullptr);
    EXPECT_EQ(object.layer(), CaptureLayers::kDetectedObject);
    EXPECT_NE(object.GetComponent<platform::BoxCollider>(), nullptr);
    // Find looks the icon backgrounds up by name below the root, so renaming either child breaks
    // this check.
    EXPECT_NE(object.transform().Find("ObjectIconBackground"), nullptr);
    EXPECT_NE(object.transform().Find("SecondObjectIconBackground"), nullptr);
}

}  // namespace
}  // namespace orrin
