// Where the feed goes: the real scenes, the scenes without an AR session, the session's
// tracking state, the coaching overlay, depth images, point clouds and device cameras.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "ar/ArCameraManager.h"
#include "ar/ArCoachingOverlay.h"
#include "ar/ArFeed.h"
#include "ar/ArOcclusionManager.h"
#include "ar/ArPlaneManager.h"
#include "ar/ArPointCloudManager.h"
#include "ar/ArSceneFixture.h"
#include "ar/ArSession.h"
#include "ar/ArSessionOrigin.h"
#include "ar/DeviceCameraManager.h"
#include "platform/render/Camera.h"
#include "scenes/SceneCatalog.h"
#include "support/EngineFixture.h"

namespace orrin::ar {
namespace {

using platform::PixelFormat;
using platform::Player;
using platform::Quat;
using platform::Vec3;
using ::testing::ElementsAre;
using testing::Vec3Near;

// A one-plane image of `format`, every byte `value`.
struct FlatImage {
    // Rows are packed without padding: a 4 x 3 R16 image has a stride of 8 and 24 bytes in all.
    // The view points into this object's own vector, so the object has to stay alive while the
    // view is in use, and a copied object's view would still point at the original's bytes.
    FlatImage(PixelFormat format, int width, int height, uint8_t value)
        : bytes(static_cast<size_t>(width * height * platform::BytesPerPixel(format)), value) {
        view.format = format;
        view.width = width;
        view.height = height;
        view.planes = {bytes.data(), nullptr};
        view.strides = {width * platform::BytesPerPixel(format), 0};
    }
    std::vector<uint8_t> bytes;
    platform::ImageView view;
};

// Pose and size are the same for each plane made here; only the second part of the id sets them
// apart.
PlaneData SomePlane(uint64_t id) {
    PlaneData plane;
    plane.id = {1, id};
    plane.pose = {{0, -1.4f, 1}, Quat::identity()};
    plane.size = {2, 2};
    return plane;
}

// The module's own scenes, in an engine whose device facts a test chooses.
class ArFeedSceneTest : public ::testing::Test {
protected:
    // Builds a fresh engine with the given device facts. The player must exist before the scope
    // that refers to it, and the scenes must be registered before a test loads one. A test that
    // calls this again first resets the scope and then the player.
    void Start(bool hasDepthSensor, bool hasCoachingOverlay) {
        platform::PlayerSettings settings;
        settings.dataDir = "/nonexistent";
        settings.hasDepthSensor = hasDepthSensor;
        settings.hasCoachingOverlay = hasCoachingOverlay;
        player = std::make_unique<Player>(settings, bridge);
        scope = std::make_unique<Player::Scope>(*player);
        SceneCatalog::RegisterAll(*player);
    }

    // Every feed call once, as a host would send them in a frame.
    void FeedEverything() {
        // The images are locals, so whatever a manager keeps from them after this function returns
        // has to be its own copy.
        const FlatImage rgb(PixelFormat::RGB24, 2, 2, 7);
        const FlatImage depth(PixelFormat::R32F, 2, 2, 0);
        const std::array<PlaneData, 1> added{SomePlane(1)};
        const std::array<Vec3, 2> points{Vec3{0, 0, 1}, Vec3{1, 0, 1}};
        std::string error;
        ArFeed::CameraPose(*player, {{1, 2, 3}, Quat::Euler(0, 90, 0)});
        // The principal point (1, 1) and the size 2 x 2 fit the 2 x 2 images sent below.
        ArFeed::Intrinsics(*player, {500, 500, 1, 1, 2, 2});
        ArFeed::Tracking(*player, TrackingState::Tracking);
        // The result is stored rather than checked here, so that tests with and without a session
        // can each state what they expect.
        planesAccepted = ArFeed::PlanesChanged(*player, added, {}, {}, error);
        ArFeed::CameraFrame(*player, {0.5f, rgb.view});
        ArFeed::Depth(*player, depth.view, nullptr);
        ArFeed::PointCloud(*player, {1, 1}, points);
        ArFeed::DeviceCameraFrame(*player, "back", false, rgb.view);
    }

    // The bridge is declared first because the player is built on it, and the scope on the player.
    // Members are destroyed in reverse order, so the scope goes first and the bridge last.
    testing::RecordingBridge bridge;
    std::unique_ptr<Player> player;
    std::unique_ptr<Player::Scope> scope;
    bool planesAccepted = false;
};

TEST_F(ArFeedSceneTest, ArCaptureSceneTakesTheFeed) {
    // The depth sensor is switched on because the depth image checked further down would otherwise
    // be dropped.
    Start(true, false);
    ASSERT_TRUE(player->LoadScene(SceneCatalog::kArCapture));
    player->RunFrame(1.0f / 60);
    ASSERT_TRUE(ArFeed::HasSession(*player));
    FeedEverything();

    auto* origin = player->FindObjectOfType<ArSessionOrigin>();
    ASSERT_NE(origin, nullptr);
    EXPECT_EQ(origin->gameObject().name(), "AR Session Origin");
    platform::SceneObject* camera = origin->CameraObject.get();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->name(), "AR Camera");
    EXPECT_TRUE(camera->CompareTag("MainCamera"));
    // The main camera is the one on the tagged object, so scene code that asks for it gets the
    // camera the feed moves.
    EXPECT_EQ(platform::Camera::main(), camera->GetComponent<platform::Camera>());
    EXPECT_PRED_FORMAT2(Vec3Near, camera->transform().position(), (Vec3{1, 2, 3}));

    EXPECT_TRUE(planesAccepted);
    EXPECT_EQ(player->FindObjectOfType<ArPlaneManager>()->trackableCount(), 1u);
    EXPECT_EQ(player->FindObjectOfType<ArSession>()->trackingState(), TrackingState::Tracking);
    ArCpuImage image;
    EXPECT_TRUE(player->FindObjectOfType<ArCameraManager>()->TryAcquireLatestCpuImage(image));
    EXPECT_TRUE(
        player->FindObjectOfType<ArOcclusionManager>()->TryAcquireEnvironmentDepthCpuImage(image));
    EXPECT_EQ(player->FindObjectOfType<ArPointCloudManager>()->trackables().size(), 1u);
    // Device cameras belong to the sensor capture scene only.
    EXPECT_EQ(player->FindObjectOfType<DeviceCameraManager>(), nullptr);
}

TEST_F(ArFeedSceneTest, ScenesWithoutASessionDropTheFeed) {
    for (int index : {SceneCatalog::kBootstrap, SceneCatalog::kSensorCapture}) {
        SCOPED_TRACE(index);
        // Both device features are present here, so the missing overlay below is down to the scene
        // and not to the device.
        Start(true, true);
        ASSERT_TRUE(player->LoadScene(index));
        // Counted after the load and before the feed, so that an object created for a plane or a
        // point cloud would show up as a difference.
        const size_t objectCount = player->activeScene()->objects().size();
        bridge.errors.clear();

        EXPECT_FALSE(ArFeed::HasSession(*player));
        FeedEverything();
        // Planes that no session takes still count as accepted: dropping them is not an error the
        // host has to handle.
        EXPECT_TRUE(planesAccepted);
        EXPECT_EQ(player->activeScene()->objects().size(), objectCount);
        EXPECT_TRUE(bridge.errors.empty());
        EXPECT_EQ(player->FindObjectOfType<ArCoachingOverlay>(), nullptr);

        // The sensor capture scene keeps the device camera's picture.
        auto* devices = player->FindObjectOfType<DeviceCameraManager>();
        EXPECT_EQ(devices != nullptr, index == SceneCatalog::kSensorCapture);
        if (devices != nullptr) {
            ArCpuImage image;
            EXPECT_TRUE(devices->TryAcquireLatestImage("back", image));
        }
        // The scope refers to the player, so it has to go first; the next round then starts with a
        // new engine.
        scope.reset();
        player.reset();
    }
}

TEST_F(ArFeedSceneTest, EachSceneChangeHandsTheFeedToTheNewScenesObjects) {
    Start(true, false);
    const FlatImage rgb(PixelFormat::RGB24, 2, 2, 7);
    // The origin is looked up again on each call, because every scene change replaces it and a
    // stored pointer would belong to the scene that was left.
    auto cameraPosition = [this] {
        return player->FindObjectOfType<ArSessionOrigin>()->CameraObject->transform().position();
    };

    ASSERT_TRUE(player->LoadScene(SceneCatalog::kArCapture));
    ArFeed::CameraPose(*player, {{1, 2, 3}, Quat::identity()});
    EXPECT_PRED_FORMAT2(Vec3Near, cameraPosition(), (Vec3{1, 2, 3}));

    ASSERT_TRUE(player->LoadScene(SceneCatalog::kSensorCapture));
    // The objects of the scene just left are collected before the feed runs again, so it has to
    // find its targets in the current scene.
    player->CollectGarbage();
    EXPECT_FALSE(ArFeed::HasSession(*player));
    bridge.errors.clear();
    FeedEverything();
    EXPECT_TRUE(bridge.errors.empty());
    ArCpuImage image;
    EXPECT_TRUE(
        player->FindObjectOfType<DeviceCameraManager>()->TryAcquireLatestImage("back", image));

    // Back in a fresh AR capture scene: its own camera moves, and the device cameras are gone.
    ASSERT_TRUE(player->LoadScene(SceneCatalog::kArCapture));
    player->CollectGarbage();
    EXPECT_TRUE(ArFeed::HasSession(*player));
    // The position (1, 2, 3) from the first visit is not carried over: the new scene's camera
    // starts at zero until a pose arrives.
    EXPECT_PRED_FORMAT2(Vec3Near, cameraPosition(), Vec3::zero());
    ArFeed::CameraPose(*player, {{4, 5, 6}, Quat::identity()});
    EXPECT_PRED_FORMAT2(Vec3Near, cameraPosition(), (Vec3{4, 5, 6}));
    // With no manager to receive it, the picture is dropped silently, and the feed does not create
    // a manager for it.
    ArFeed::DeviceCameraFrame(*player, "back", false, rgb.view);
    EXPECT_EQ(player->FindObjectOfType<DeviceCameraManager>(), nullptr);
    EXPECT_TRUE(bridge.errors.empty());
}

TEST_F(ArFeedSceneTest, CoachingOverlayExistsWhereThePlatformHasOne) {
    for (bool hasOverlay : {false, true}) {
        SCOPED_TRACE(hasOverlay);
        // There is no depth sensor in either round, so the overlay depends on its own setting
        // alone.
        Start(false, hasOverlay);
        ASSERT_TRUE(player->LoadScene(SceneCatalog::kArCapture));
        auto* overlay = player->FindObjectOfType<ArCoachingOverlay>();
        ASSERT_EQ(overlay != nullptr, hasOverlay);
        if (overlay != nullptr) {
            EXPECT_FALSE(overlay->isActive());
            // The argument says whether the change is animated, and lastChangeAnimated reports it
            // back.
            overlay->ActivateCoaching(true);
            EXPECT_TRUE(overlay->isActive());
            EXPECT_TRUE(overlay->lastChangeAnimated());
            overlay->DisableCoaching(false);
            EXPECT_FALSE(overlay->isActive());
            // Switched off as a component, it neither shows nor starts.
            overlay->ActivateCoaching(true);
            overlay->SetEnabled(false);
            EXPECT_FALSE(overlay->isActive());
            // Activation is refused while the component is disabled, so isActive stays false.
            overlay->ActivateCoaching(true);
            EXPECT_FALSE(overlay->isActive());
        }
        scope.reset();
        player.reset();
    }
}

class ArFeedTest : public testing::ArSceneFixture {};

TEST_F(ArFeedTest, SessionMirrorsTheHostsTrackingAndCountsResets) {
    ArSession& session = *ar.session;
    EXPECT_EQ(session.state(), ArSessionState::SessionInitializing);
    EXPECT_EQ(session.trackingState(), TrackingState::None);
    // Limited tracking is enough to move the session out of initializing; how good the tracking is
    // shows in trackingState, not in state.
    ArFeed::Tracking(player, TrackingState::Limited);
    EXPECT_EQ(session.state(), ArSessionState::SessionTracking);
    ArFeed::Tracking(player, TrackingState::Tracking);
    EXPECT_EQ(session.trackingState(), TrackingState::Tracking);

    ASSERT_TRUE(Feed({Floor(1, {0, -1.4f, 1}, {2, 2})}));
    // A reset puts both states back to where they were before the first tracking call and raises
    // the count, but it leaves the planes alone.
    session.Reset();
    EXPECT_EQ(session.trackingState(), TrackingState::None);
    EXPECT_EQ(session.state(), ArSessionState::SessionInitializing);
    EXPECT_EQ(session.resetCount(), 1);
    // The planes are the host's to remove.
    EXPECT_EQ(ar.planeManager->trackableCount(), 1u);
    // An update for plane 1 is still accepted after the reset, so the host does not have to add
    // the plane again.
    EXPECT_TRUE(Feed({}, {Floor(1, {0, -1.4f, 1}, {2, 2})}));

    session.SetEnabled(false);
    // A disabled session reports None, which differs from the initializing state of one that waits
    // for tracking.
    EXPECT_EQ(session.state(), ArSessionState::None);
}

TEST_F(ArFeedTest, InactiveArObjectsTakeNoFeed) {
    struct Case {
        const char* deactivated;
        bool sessionLeft;
        bool cameraMoves;
    };
    // Without its session the scene takes neither pose nor tracking. Without its origin it still
    // has a session and takes tracking, but the camera stays put. The first row is the baseline:
    // no object has that name, so nothing is switched off.
    const Case cases[] = {
        {"nothing", true, true},
        {"AR Session", false, false},
        {"AR Session Origin", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deactivated);
        platform::SceneObject* object = player.FindObject(c.deactivated);
        if (object != nullptr) {
            object->SetActive(false);
        }
        // Put back to zero for each case, or the position left by the baseline would look like a
        // camera that had moved.
        camera.transform().SetPosition(Vec3::zero());
        ArFeed::CameraPose(player, {{1, 2, 3}, Quat::identity()});
        ArFeed::Tracking(player, TrackingState::Tracking);
        EXPECT_EQ(ArFeed::HasSession(player), c.sessionLeft);
        EXPECT_EQ((camera.transform().position() == Vec3{1, 2, 3}), c.cameraMoves);
        EXPECT_EQ(ar.session->trackingState() == TrackingState::Tracking, c.sessionLeft);
        if (object != nullptr) {
            object->SetActive(true);
        }
        // This comes after the object is active again, because an inactive session would not take
        // it. It clears the Tracking state, which the next case could otherwise mistake for its
        // own.
        ArFeed::Tracking(player, TrackingState::None);
    }
}

TEST_F(ArFeedTest, DepthFramesAreDroppedWithoutADepthSensor) {
    // The fixture's device has no depth sensor: depth frames go nowhere.
    const FlatImage depth(PixelFormat::R32F, 4, 3, 0x3F);
    // The pair matches in size, and its confidence format is one the depth test below accepts, so
    // the missing sensor is what drops it. No error line is written for that.
    const FlatImage confidence(PixelFormat::R8, 4, 3, 2);
    ArFeed::Depth(player, depth.view, &confidence.view);
    ArCpuImage image;
    EXPECT_FALSE(ar.occlusionManager->IsSupported());
    EXPECT_FALSE(ar.occlusionManager->TryAcquireEnvironmentDepthCpuImage(image));
    EXPECT_TRUE(bridge.errors.empty());
}

// Uses the scene fixture because the depth sensor has to be chosen at start, and the other AR
// fixture has none.
class ArFeedDepthTest : public ArFeedSceneTest {};

TEST_F(ArFeedDepthTest, DepthAndConfidenceImagesAreKeptTogether) {
    Start(true, false);
    ASSERT_TRUE(player->LoadScene(SceneCatalog::kArCapture));
    auto& occlusion = *player->FindObjectOfType<ArOcclusionManager>();
    EXPECT_TRUE(occlusion.IsSupported());

    const FlatImage depth(PixelFormat::R16, 4, 3, 0x10);
    const FlatImage confidence(PixelFormat::R8, 4, 3, 2);
    ArFeed::Depth(*player, depth.view, &confidence.view);
    ArCpuImage depthImage;
    ArCpuImage confidenceImage;
    ASSERT_TRUE(occlusion.TryAcquireEnvironmentDepthCpuImage(depthImage));
    ASSERT_TRUE(occlusion.TryAcquireEnvironmentDepthConfidenceCpuImage(confidenceImage));
    EXPECT_EQ(depthImage.format(), PixelFormat::R16);
    EXPECT_EQ(depthImage.width(), 4);
    // Four pixels of two bytes each make a row of 8 bytes.
    EXPECT_EQ(depthImage.GetPlane(0).rowStride, 8);
    EXPECT_EQ(depthImage.GetPlane(0).data[5], 0x10);
    EXPECT_EQ(confidenceImage.format(), PixelFormat::R8);
    // Index 11 is the last of the 4 x 3 bytes, so the copy reaches the end of the image.
    EXPECT_EQ(confidenceImage.GetPlane(0).data[11], 2);

    // Bad pairs change nothing, with one error line each.
    const FlatImage wrongDepth(PixelFormat::RGB24, 4, 3, 0);
    const FlatImage wrongConfidence(PixelFormat::R16, 4, 3, 0);
    bridge.errors.clear();
    // The first pair has a depth format that is refused, the second a confidence format that is
    // refused. Either one rejects the whole pair, even though its other half is valid.
    ArFeed::Depth(*player, wrongDepth.view, &confidence.view);
    ArFeed::Depth(*player, depth.view, &wrongConfidence.view);
    EXPECT_EQ(bridge.errors.size(), 2u);
    ASSERT_TRUE(occlusion.TryAcquireEnvironmentDepthConfidenceCpuImage(confidenceImage));

    // A depth frame without confidence: the old confidence image does not belong to it.
    const FlatImage nextDepth(PixelFormat::R32F, 2, 2, 0);
    ArFeed::Depth(*player, nextDepth.view, nullptr);
    ASSERT_TRUE(occlusion.TryAcquireEnvironmentDepthCpuImage(depthImage));
    EXPECT_EQ(depthImage.format(), PixelFormat::R32F);
    // Keeping the old 4 x 3 confidence beside a 2 x 2 depth image would pair values from different
    // frames, so it is dropped along with the old depth.
    EXPECT_FALSE(occlusion.TryAcquireEnvironmentDepthConfidenceCpuImage(confidenceImage));
}

TEST_F(ArFeedTest, PointCloudsAreAddedThenUpdatedInArrivalOrder) {
    std::vector<std::string> changes;
    // Each feed call raises its own event before it returns. The handler turns the clouds into
    // text on the spot, so the list shows their sizes at that moment.
    ar.pointCloudManager->pointCloudsChanged.Subscribe([&](const PointCloudsChangedArgs& args) {
        for (const ArPointCloud* cloud : args.added) {
            changes.push_back("added " + std::to_string(cloud->trackableId.low) + " with " +
                              std::to_string(cloud->positions.size()));
        }
        for (const ArPointCloud* cloud : args.updated) {
            changes.push_back("updated " + std::to_string(cloud->trackableId.low) + " with " +
                              std::to_string(cloud->positions.size()));
        }
    });
    const std::array<Vec3, 3> three{Vec3{0, 0, 1}, Vec3{1, 0, 1}, Vec3{2, 0, 1}};
    // The higher id comes first, so a list sorted by id would differ from one in arrival order.
    ArFeed::PointCloud(player, Id(5), three);
    ArFeed::PointCloud(player, Id(2), std::span(three).first(1));
    // An empty set of points is an update, not a removal: cloud 5 stays in the list with no
    // positions.
    ArFeed::PointCloud(player, Id(5), {});

    EXPECT_THAT(changes, ElementsAre("added 5 with 3", "added 2 with 1", "updated 5 with 0"));
    const auto clouds = ar.pointCloudManager->trackables();
    ASSERT_EQ(clouds.size(), 2u);
    EXPECT_EQ(clouds[0]->trackableId, Id(5));
    EXPECT_TRUE(clouds[0]->positions.empty());
    ASSERT_EQ(ar.pointCloudManager->GetPointCloud(Id(2))->positions.size(), 1u);
    EXPECT_PRED_FORMAT2(Vec3Near, ar.pointCloudManager->GetPointCloud(Id(2))->positions[0],
                        (Vec3{0, 0, 1}));
}

class DeviceCameraManagerTest : public testing::EngineFixture {
protected:
    // The base fixture is built before this member, so its scene already exists when the manager
    // is added. The reference stays valid only as long as that scene's objects do.
    DeviceCameraManagerTest() : devices(ArSceneObjects::AddToSensorCapture(scene())) {}
    DeviceCameraManager& devices;
};

TEST_F(DeviceCameraManagerTest, KeepsTheLatestPictureOfEachCamera) {
    std::vector<std::string> frames;
    devices.frameReceived.Subscribe(
        [&](const DeviceCameraFrameEventArgs& args) { frames.emplace_back(args.deviceName); });
    const FlatImage dark(PixelFormat::RGB24, 4, 2, 10);
    // Differs from the dark picture in size and format, so the checks below can tell which of the
    // two a camera kept.
    const FlatImage bright(PixelFormat::RGBA32, 2, 2, 200);
    ArFeed::DeviceCameraFrame(player, "front", true, dark.view);
    ArFeed::DeviceCameraFrame(player, "back", false, dark.view);
    // A second picture from a known camera replaces its first and raises the event again, but adds
    // no entry: three events, two devices, listed in order of first arrival.
    ArFeed::DeviceCameraFrame(player, "front", true, bright.view);

    EXPECT_THAT(frames, ElementsAre("front", "back", "front"));
    const auto list = devices.devices();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "front");
    EXPECT_TRUE(list[0].isFrontFacing);
    EXPECT_EQ(list[1].name, "back");
    EXPECT_FALSE(list[1].isFrontFacing);

    ArCpuImage image;
    ASSERT_TRUE(devices.TryAcquireLatestImage("front", image));
    EXPECT_EQ(image.format(), PixelFormat::RGBA32);
    EXPECT_EQ(image.width(), 2);
    ASSERT_TRUE(devices.TryAcquireLatestImage("back", image));
    EXPECT_EQ(image.width(), 4);
    EXPECT_FALSE(devices.TryAcquireLatestImage("side", image));
    // The image held the back camera's picture before the failed call, so a failure also empties
    // the output instead of leaving the old picture in it.
    EXPECT_FALSE(image.valid());

    // A picture that cannot be read is dropped with one error line; the camera keeps its last.
    platform::ImageView broken = dark.view;
    // Only the copied view loses its plane pointer; the dark image itself is unchanged.
    broken.planes[0] = nullptr;
    ArFeed::DeviceCameraFrame(player, "back", false, broken);
    EXPECT_EQ(bridge.errors.size(), 1u);
    ASSERT_TRUE(devices.TryAcquireLatestImage("back", image));
    EXPECT_EQ(image.width(), 4);
}

}  // namespace
}  // namespace orrin::ar
