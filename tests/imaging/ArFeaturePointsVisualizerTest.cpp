// The development aid that flashes feature points: red markers for a second, development
// builds only.

#include "imaging/ArFeaturePointsVisualizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ar/ArFeed.h"
#include "ar/ArPointCloudManager.h"
#include "ar/ArSceneObjects.h"
#include "platform/math/Quat.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Player.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "support/EngineFixture.h"
#include "support/VectorMatchers.h"

namespace orrin {
namespace {

using platform::Vec3;
using testing::Near;

// Serves both as the key the template is registered under and as the name of each spawned root,
// which is how Markers() finds them.
constexpr const char* kTemplate = "FeaturePoint";

// An engine with the AR capture's AR objects and a visualizer listening to its point clouds.
class VisualizerWorld {
public:
    // The visualizer's fields are set after AddComponent has returned, so the frame at the end is
    // what lets it act on them before a test feeds points. The template is registered under
    // kTemplate whatever templateName says, so passing another name gives a visualizer whose
    // template does not exist.
    explicit VisualizerWorld(bool developmentBuild, bool enabled = true,
                             const char* templateName = kTemplate)
        : player(Settings(developmentBuild), bridge), scope(player) {
        player.RegisterScene(0, "Test", [](platform::Scene&) {});
        player.LoadScene(0);
        player.RegisterTemplate(
            kTemplate,
            [](platform::Scene& scene, platform::Transform* parent) -> platform::SceneObject& {
                platform::SceneObject& root = scene.CreateObject(kTemplate, parent);
                // The renderer sits on a child, not on the marker root, so tests have to look for
                // it with GetComponentInChildren.
                scene.CreateObject("Mesh", &root.transform()).AddComponent<platform::Renderer>();
                return root;
            });
        platform::Scene& scene = *player.activeScene();
        platform::SceneObject& origin = scene.CreateObject("AR Session Origin");
        platform::SceneObject& camera = scene.CreateObject("AR Camera", &origin.transform());
        clouds = ar::ArSceneObjects::AddToArCapture(scene, origin, camera).pointCloudManager;
        auto& added = scene.CreateObject("FeaturePoints").AddComponent<ArFeaturePointsVisualizer>();
        added.IsEnabled = enabled;
        added.CloudPointManager = clouds;
        added.PointMarkerTemplate = templateName;
        visualizer = &added;
        player.RunFrame(kDelta);
    }

    // Feeding an id again updates that cloud, and a new id adds another. No frame is run here, so
    // tests that count markers straight afterwards expect them to be spawned during the call.
    void Feed(uint64_t id, std::vector<Vec3> points) {
        ar::ArFeed::PointCloud(player, {1, id}, points);
    }
    // Skips objects already marked destroyed, since they can still be in the scene's list. The
    // result keeps the order of that list.
    std::vector<platform::SceneObject*> Markers() const {
        std::vector<platform::SceneObject*> markers;
        for (const auto& object : player.activeScene()->objects()) {
            if (!object->IsDestroyed() && object->name() == kTemplate) {
                markers.push_back(object.get());
            }
        }
        return markers;
    }
    // Steps until the summed time reaches `seconds`; 1.1 seconds at 60 frames a second is about 66
    // frames.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kDelta) {
            player.RunFrame(kDelta);
        }
    }

    static constexpr float kDelta = 1.0f / 60.0f;

    // The order of these three matters: player is built with bridge and scope with player, and
    // destruction runs the other way round, so the scope ends before its player and the player
    // before its bridge.
    testing::RecordingBridge bridge;
    platform::Player player;
    platform::Player::Scope scope;
    platform::Ref<ar::ArPointCloudManager> clouds;
    platform::Ref<ArFeaturePointsVisualizer> visualizer;

private:
    // Static because the constructor calls it in the initialiser list, before any member exists.
    static platform::PlayerSettings Settings(bool developmentBuild) {
        platform::PlayerSettings settings;
        settings.dataDir = "/nonexistent";
        settings.developmentBuild = developmentBuild;
        return settings;
    }
};

TEST(ArFeaturePointsVisualizerTest, EachChangeFlashesEveryCloudsPointsRedForASecond) {
    VisualizerWorld world(true);
    world.Feed(1, {{0, 0, 1}, {0.5f, 0.2f, 1}, {-0.5f, 0.1f, 2}});
    auto markers = world.Markers();
    ASSERT_EQ(markers.size(), 3u);
    EXPECT_TRUE(Near(markers[1]->transform().position(), {0.5f, 0.2f, 1}));
    for (const auto* marker : markers) {
        EXPECT_NEAR(
            platform::Quat::Angle(marker->transform().rotation(), platform::Quat::identity()), 0.0f,
            1e-4f);
        const auto* renderer = marker->GetComponentInChildren<platform::Renderer>(true);
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->sharedMaterial()->color, platform::Color::red());
    }

    // A second cloud, and one without points: the change flashes all points again.
    world.Feed(2, {{1, 0, 1}, {1, 0, 2}});
    world.Feed(3, {});
    // Markers of earlier flashes stay while new ones are added. The first feed gave 3; the second
    // flashes both clouds, 3 + 2 = 5; the third adds an empty cloud and flashes the same 5 again,
    // 13 in all.
    EXPECT_EQ(world.Markers().size(), 3u + 5u + 5u);

    // No frame has run since the first feed, so all 13 markers are the same age and one run past a
    // second must clear them.
    world.Run(1.1f);
    EXPECT_TRUE(world.Markers().empty());
    EXPECT_TRUE(world.bridge.errors.empty());
}

TEST(ArFeaturePointsVisualizerTest, ItFlashesOnlyInDevelopmentBuildsWhileEnabledAndOnce) {
    struct Case {
        const char* name;
        bool developmentBuild;
        bool enabledAtStart;
        int enableCalls;
        size_t markers;
    };
    // Two points are fed in each case, so 2 means exactly one flash. The last case is enabled at
    // the start and by two more calls; if each added a listener there would be 6 markers. The
    // release build stays at 0 even though Enable is called.
    const Case cases[] = {
        {"release build", false, true, 1, 0},
        {"switched off", true, false, 0, 0},
        {"switched on later", true, false, 1, 2},
        {"switched on twice more", true, true, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VisualizerWorld world(c.developmentBuild, c.enabledAtStart);
        for (int i = 0; i < c.enableCalls; ++i) {
            world.visualizer->Enable();
        }
        world.Feed(1, {{0, 0, 1}, {0, 1, 1}});
        EXPECT_EQ(world.Markers().size(), c.markers);
        EXPECT_TRUE(world.bridge.errors.empty());
    }
}

TEST(ArFeaturePointsVisualizerTest, AMissingTemplateIsReportedOnceAndFlashesNothing) {
    VisualizerWorld world(true, true, "NoSuchTemplate");
    world.Feed(1, {{0, 0, 1}, {0, 1, 1}});
    // An update of the same cloud. Three points over two changes ask for the missing template, but
    // the error count below must stay at 1.
    world.Feed(1, {{0, 0, 1}});
    EXPECT_TRUE(world.Markers().empty());
    EXPECT_EQ(world.bridge.errors.size(), 1u);
}

TEST(ArFeaturePointsVisualizerTest, AGoneVisualizerHearsNoMoreChanges) {
    VisualizerWorld world(true);
    // The visualizer has an object of its own, so the point cloud manager outlives it and its
    // listener count can still be read.
    world.visualizer->gameObject().Destroy();
    world.player.RunFrame(VisualizerWorld::kDelta);
    world.Feed(1, {{0, 0, 1}});
    EXPECT_TRUE(world.Markers().empty());
    // Checks that the visualizer really unsubscribed; an empty marker list alone would also fit a
    // listener that is still called and does nothing.
    EXPECT_EQ(world.clouds->pointCloudsChanged.listenerCount(), 0u);
}

}  // namespace
}  // namespace orrin
