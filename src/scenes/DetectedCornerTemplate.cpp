#include "scenes/DetectedCornerTemplate.h"

#include <memory>
#include <string>

#include "actors/DetectedCornerActor.h"
#include "bridge/CaptureLayers.h"
#include "bridge/CircularProgressBar3D.h"
#include "platform/math/Color.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/Player.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "scenes/PartsTemplate.h"
#include "scenes/TemplateShapes.h"

namespace orrin {

using platform::Scene;
using platform::SceneObject;
using platform::Transform;

namespace {

// The marker's radius, metres: the aim is "on" the proposal within it.
constexpr float kMarkerRadius = 0.25f;

// The countdown ring lies just above the marker and a little wider, so its arc shows round it.
constexpr float kRingLift = 0.01f;
constexpr float kRingDiameter = 2.3f;

struct DetectedCornerParts {
    std::shared_ptr<platform::Mesh> marker = TemplateShapes::Disc(2.0f);
    std::shared_ptr<platform::Mesh> ring = TemplateShapes::Disc(kRingDiameter);
    std::shared_ptr<platform::Material> color =
        TemplateShapes::Colored({0.03f, 0.68f, 0.92f, 0.8f});
    std::shared_ptr<platform::Material> arc = [] {
        auto material = TemplateShapes::Colored({1.0f, 1.0f, 1.0f, 0.9f});
        material->shader = "Orrin/Arc";
        material->SetFloat(CircularProgressBar3D::ARC_PROPERTY, 360.0f);
        return material;
    }();
};

// The ring that shows the time left before the corner is added by itself.
void BuildProgressRing(Scene& scene, SceneObject& root, DetectedCornerActor& actor,
                       const DetectedCornerParts& parts) {
    SceneObject& ring = scene.CreateObject("DetectedCornerProgress", &root.transform());
    ring.transform().SetLocalPosition({0.0f, kRingLift, 0.0f});
    auto& renderer = TemplateShapes::ShowMesh(ring, parts.ring, parts.arc);
    auto& progress = ring.AddComponent<CircularProgressBar3D>();
    progress.Renderer = &renderer;
    actor.CircularProgressBar = &progress;
}

// The sparkles whose colour follows the aim's distance, and the two effects kept for later.
void BuildParticles(Scene& scene, SceneObject& root, DetectedCornerActor& actor) {
    SceneObject& glow = scene.CreateObject("DetectedCornerParticles", &root.transform());
    auto& particles = glow.AddComponent<platform::ParticleSystem>();
    particles.startColor = actor.FarAwayFromAimColor;
    particles.playOnAwake = true;
    actor.ListColoredParticles = {&particles};

    SceneObject& celebration = scene.CreateObject("CelebrationAnimation", &root.transform());
    auto& celebrate = celebration.AddComponent<platform::ParticleSystem>();
    celebrate.loop = false;
    actor.CelebrationAnimation = &celebrate;
    SceneObject& entered = scene.CreateObject("AimEnteredAnimation", &root.transform());
    auto& enter = entered.AddComponent<platform::ParticleSystem>();
    enter.loop = false;
    actor.AimEnteredAnimation = &enter;
}

SceneObject& Build(Scene& scene, Transform* parent, const DetectedCornerParts& parts) {
    SceneObject& root = scene.CreateObject(std::string(DetectedCornerTemplate::kName), parent);
    root.SetLayer(CaptureLayers::kAiDetectedCorner);
    root.transform().SetLocalScale(platform::Vec3::one() * kMarkerRadius);
    auto& actor = root.AddComponent<DetectedCornerActor>();
    TemplateShapes::ShowMesh(root, parts.marker, parts.color);
    // The aim finds the proposal by a ray against this layer.
    root.AddComponent<platform::SphereCollider>().SetRadius(1.0f);
    BuildProgressRing(scene, root, actor, parts);
    BuildParticles(scene, root, actor);
    return root;
}

}  // namespace

void DetectedCornerTemplate::Register(platform::Player& player) {
    RegisterPartsTemplate<DetectedCornerParts>(player, kName, &Build);
}

}  // namespace orrin
