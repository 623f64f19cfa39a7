#include "sensor/SensorCaptureCamera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bridge/Toast.h"
#include "bridge/ToastService.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "scenes/ToastTemplate.h"
#include "sensor/SensorCameraConfig.h"
#include "support/EngineFixture.h"

namespace orrin {
namespace {

class SensorCaptureCameraTest : public testing::EngineFixture {
protected:
    // The camera object as the scene makes it: the engine camera first, then the component.
    SensorCaptureCamera& MakeSensorCamera(int screenWidth, int screenHeight,
                                          bool physical = false) {
        platform::Screen::SetSize(screenWidth, screenHeight);
        platform::SceneObject& object = scene().CreateObject("Sensor Camera");
        platform::Camera& camera = object.AddComponent<platform::Camera>();
        camera.SetUsePhysicalProperties(physical);
        return object.AddComponent<SensorCaptureCamera>();
    }
};

void ExpectPixelRect(const platform::Camera& camera, const platform::Camera::Rect& expected) {
    const platform::Camera::Rect rect = camera.pixelRect();
    EXPECT_NEAR(rect.x, expected.x, 1e-2);
    EXPECT_NEAR(rect.y, expected.y, 1e-2);
    EXPECT_NEAR(rect.width, expected.width, 1e-2);
    EXPECT_NEAR(rect.height, expected.height, 1e-2);
}

TEST_F(SensorCaptureCameraTest, EachLayoutSetsItsViewportAndMargins) {
    struct Case {
        const char* name;
        int screenWidth;
        int screenHeight;
        int layoutChanges;  // from layout 1, the one at start
        int layout;
        platform::Camera::Rect viewport;
        float widthMargin;
        float heightMargin;
        bool aspectSet;  // by layout 2, now or on the way
    };
    // Margins a layout does not set keep the values an earlier one left.
    // clang-format off
    const std::vector<Case> cases = {
        {"layout 1: full height, 4:3 wide, centred", 2400, 1080, 0, 1, {480, 0, 1440, 1080}, 480, 360, false},
        {"layout 2: full width, 4:3 high",           2400, 1080, 1, 2, {0, 0, 2400, 1800},   480, 360, true},
        {"layout 0: a fixed 640 x 480 in the middle", 2400, 1080, 2, 0, {880, 300, 640, 480}, 480, 360, true},
        {"layout 0 on a smaller screen is cut",       320,  240,  2, 0, {-160, -120, 640, 480}, 0, 0,   true},
        {"back to layout 1 after three changes",      2400, 1080, 3, 1, {480, 0, 1440, 1080}, 480, 360, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player.LoadScene(0);
        SensorCaptureCamera& sensor = MakeSensorCamera(c.screenWidth, c.screenHeight);
        ASSERT_NE(sensor.camera(), nullptr) << "found on the object when created";
        for (int i = 0; i < c.layoutChanges; ++i) {
            sensor.ChangeScreenConfiguration();
        }
        EXPECT_EQ(sensor.screenConfiguration(), c.layout);
        ExpectPixelRect(*sensor.camera(), c.viewport);
        EXPECT_NEAR(sensor.CameraWidthMargin, c.widthMargin, 1e-3);
        EXPECT_NEAR(sensor.CameraHeightMargin, c.heightMargin, 1e-3);
        EXPECT_EQ(sensor.camera()->hasExplicitAspect(), c.aspectSet);
        if (c.aspectSet) {
            EXPECT_FLOAT_EQ(sensor.camera()->aspect(), sensor.AspectRatio);
        }
    }
}

TEST_F(SensorCaptureCameraTest, ChangingTheLayoutToastsItsNumberUntranslated) {
    ToastTemplate::Register(player);
    ToastService& service = scene().CreateObject("ToastService").AddComponent<ToastService>();
    SensorCaptureCamera& sensor = MakeSensorCamera(2400, 1080);
    sensor.ChangeScreenConfiguration();
    sensor.ChangeScreenConfiguration();

    std::vector<std::string> shown;
    for (const platform::Transform* child : service.transform().children()) {
        if (const auto* toast = child->gameObject().GetComponent<Toast>()) {
            shown.push_back(toast->Label->text());
        }
    }
    EXPECT_EQ(shown, std::vector<std::string>{"New screen config is : 2"});
    EXPECT_EQ(
        std::vector<std::string>(service.queuedMessages().begin(), service.queuedMessages().end()),
        std::vector<std::string>{"New screen config is : 0"});
}

TEST_F(SensorCaptureCameraTest, TheHostCameraSetsTheFieldOfView) {
    const double rad = 180.0 / 3.14159265358979323846;
    const double horizontalOfOneRadian = 2.0 * std::atan(4.0 / 3.0 * std::tan(0.5)) * rad;
    struct Case {
        const char* name;
        bool physical;
        bool screenAspect;
        SensorCameraConfig config;
        double fieldOfView;  // degrees, vertical
        float focalLength;   // expected on a physical camera
    };
    const std::vector<Case> cases = {
        {"no physical camera: the horizontal angle of a vertical 57.3 deg",
         false,
         false,
         {1000, 0, 4.0f, 6.0f, 4.5f},
         horizontalOfOneRadian,
         0},
        {"a physical camera without a focal length falls back",
         true,
         false,
         {1000, 0, 0.0f, 6.0f, 4.5f},
         horizontalOfOneRadian,
         0},
        {"a physical camera takes the lens and the sensor",
         true,
         false,
         {1000, 0, 4.0f, 6.0f, 4.5f},
         2.0 * std::atan(4.5 / 8.0) * rad,
         4.0f},
        {"the screen's aspect when asked",
         false,
         true,
         {1000, 0, 0.0f, 0.0f, 0.0f},
         2.0 * std::atan(2400.0 / 1080.0 * std::tan(0.5)) * rad,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player.LoadScene(0);
        SensorCaptureCamera& sensor = MakeSensorCamera(2400, 1080, c.physical);
        sensor.UseScreenResolutionForAspect = c.screenAspect;
        sensor.UpdateFieldOfView(c.config);
        EXPECT_FLOAT_EQ(sensor.FieldOfViewInPx, c.config.FovX);
        EXPECT_EQ(sensor.cameraConfig().ToString(), c.config.ToString());
        EXPECT_NEAR(sensor.camera()->fieldOfView(), c.fieldOfView, 1e-3);
        if (c.focalLength > 0) {
            EXPECT_FLOAT_EQ(sensor.camera()->focalLength(), c.focalLength);
            EXPECT_FLOAT_EQ(sensor.camera()->sensorSize().x, c.config.SensorSizeX);
            EXPECT_FLOAT_EQ(sensor.camera()->sensorSize().y, c.config.SensorSizeY);
        }
    }
    EXPECT_NEAR(horizontalOfOneRadian, 72.14, 0.01);
    EXPECT_NEAR(SensorCaptureCamera::GetVerticalFovAngleFromLength(1000.0), 57.2957795, 1e-6);
}

TEST(SensorCameraConfigText, NamesTheFiveValuesInOrder) {
    const SensorCameraConfig config{1047.5f, 800.0f, 4.25f, 6.4f, 4.8f};
    EXPECT_EQ(config.ToString(), "FOVX: 1047.5 Y 800 - Focal 4.25 with sensor X 6.4 and Y 4.8");
    EXPECT_EQ(SensorCameraConfig{}.ToString(), "FOVX: 0 Y 0 - Focal 0 with sensor X 0 and Y 0");
}

}  // namespace
}  // namespace orrin
