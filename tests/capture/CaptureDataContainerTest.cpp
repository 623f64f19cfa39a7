#include <gtest/gtest.h>

#include "capture/CaptureDataContainer.h"
#include "platform/math/Quat.h"
#include "support/EngineFixture.h"

namespace orrin {
namespace {

class CaptureDataContainerTest : public testing::EngineFixture {};

TEST_F(CaptureDataContainerTest, PhotoTakesTheCameraPoseAtThatMomentInOrder) {
    platform::SceneObject& camera = scene().CreateObject("AR Camera");
    auto& container = scene().CreateObject("Data").AddComponent<CaptureDataContainer>();
    container.ArCamera = &camera;
    auto photos = container.ListPhotoAnnotations;

    camera.transform().SetPosition({1, 1.5f, -2});
    camera.transform().SetRotation(platform::Quat::Euler(-10, 90, 0));
    container.OnPhotoAnnotationTaken("/cache/capture/photo_capture_0.jpg");
    camera.transform().SetPosition({0, 1.4f, 0});
    container.OnPhotoAnnotationTaken("/cache/capture/photo_capture_1.jpg");

    ASSERT_EQ(photos->size(), 2u);
    EXPECT_EQ((*photos)[0].Position, (platform::Vec3{1, 1.5f, -2}));
    EXPECT_EQ((*photos)[0].Rotation, (platform::Vec3{350, 90, 0}));
    EXPECT_EQ((*photos)[0].Path, "/cache/capture/photo_capture_0.jpg");
    EXPECT_EQ((*photos)[1].Position, (platform::Vec3{0, 1.4f, 0}));
    EXPECT_EQ(CaptureDataContainer::Instance(), &container);
}

}  // namespace
}  // namespace orrin
