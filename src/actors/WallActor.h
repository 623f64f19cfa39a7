#pragma once

#include <memory>

#include "actors/TandorActor.h"
#include "platform/scene/Ref.h"

namespace orrin::platform {
class Material;
class Renderer;
class SceneObject;
class Text;
class Transform;
}  // namespace orrin::platform

namespace orrin {

class AutoTileMaterial;

// A quad stretched between two corners, with a length label and thin cylinders along its top
// and bottom edges. The aim wall follows the aim from the last placed corner.
class WallActor : public TandorActor {
    ORRIN_COMPONENT_TYPE(WallActor)

public:
    // The height of a wall whose height was never set.
    static constexpr float WALL_SIZE = 0.5f;

    // Parts of the wall template, wired by its builder.
    platform::Ref<platform::SceneObject> DistanceContainer;
    platform::Ref<platform::Text> DistanceLabel;
    platform::Ref<platform::SceneObject> SetHeightPivot;
    float CylinderZSize = 0.025f;
    platform::Ref<platform::SceneObject> TopCylinder;
    platform::Ref<platform::Renderer> TopCylinderRenderer;
    platform::Ref<platform::SceneObject> BottomCylinder;
    std::shared_ptr<platform::Material> GreenMaterial;
    platform::Ref<platform::Text> DebugLabel;

    bool IsAimingWall = false;
    float HeightSet = 0.0f;

    // Stretches the wall from its own position to previousCorner; a distance above 0 also
    // becomes the label's text.
    void SetDistance(float distance, const platform::Transform& previousCorner);
    void OnWallSet();
    void SetHeight(float height);
    void EnableSetHeightMode();
    void DisableSetHeightMode();

protected:
    void Awake() override;
    void Update() override;

private:
    platform::Ref<AutoTileMaterial> autoTileMaterial;
    float startTopCylinderYPosition = 0.0f;
};

}  // namespace orrin
