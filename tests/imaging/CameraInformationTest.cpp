#include "imaging/CameraInformation.h"

#include <gtest/gtest.h>

#include "platform/math/Quat.h"

namespace orrin {
namespace {

using platform::Quat;
using platform::ScreenOrientation;

TEST(CameraInformationTest, KeysComeInOrderAndMissingIntrinsicsAreZero) {
    const ar::CameraIntrinsics intrinsics{1450.5f, 1451.0f, 720.0f, 960.25f, 1440, 1920};
    const platform::Pose pose{{1.0f, 0.5f, -2.0f}, Quat::identity()};
    EXPECT_EQ(
        CameraInformation::Build(intrinsics, pose, false, ScreenOrientation::Portrait).ToJson(),
        R"({"CameraFocalLength":{"x":1450.5,"y":1451.0},)"
        R"("CameraPrincipalPoint":{"x":720.0,"y":960.25},)"
        R"("CameraPosition":{"x":1.0,"y":0.5,"z":-2.0},)"
        R"("CameraRotation":{"x":0.0,"y":0.0,"z":0.0,"w":1.0,)"
        R"("eulerAngles":{"x":0.0,"y":0.0,"z":0.0}}})");
    const CameraInformation none =
        CameraInformation::Build(std::nullopt, pose, false, ScreenOrientation::Portrait);
    EXPECT_EQ(none.CameraFocalLength, platform::Vec2::zero());
    EXPECT_EQ(none.CameraPrincipalPoint, platform::Vec2::zero());
    EXPECT_EQ(none.CameraPosition, pose.position);
}

TEST(CameraInformationTest, AWindoorsImageTurnsTheRotationAQuarterInPortraitOnly) {
    const Quat camera = Quat::Euler(10.0f, 30.0f, 0.0f);
    struct Case {
        ScreenOrientation orientation;
        bool windoors;
        float zTurn;
    };
    const Case cases[] = {
        {ScreenOrientation::Portrait, true, 90.0f},
        {ScreenOrientation::PortraitUpsideDown, true, -90.0f},
        {ScreenOrientation::LandscapeLeft, true, 0.0f},
        {ScreenOrientation::LandscapeRight, true, 0.0f},
        {ScreenOrientation::Portrait, false, 0.0f},
        {ScreenOrientation::PortraitUpsideDown, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.orientation) * 10 + (c.windoors ? 1 : 0));
        const CameraInformation info =
            CameraInformation::Build(std::nullopt, {{}, camera}, c.windoors, c.orientation);
        EXPECT_EQ(info.CameraRotation, camera * Quat::Euler(0.0f, 0.0f, c.zTurn));
    }
}

}  // namespace
}  // namespace orrin
