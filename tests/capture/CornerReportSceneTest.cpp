// The host recogniser's corner reports (type 5) in the AR capture scene, through the C
// interface: where they put the detected corner, what a report of several corners or of none
// does, what the classification becomes, and how bad reports are met.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "actors/DetectedCornerActor.h"
#include "bridge/ArCaptureConfig.h"
#include "bridge/ConfigManager.h"
#include "capture/ArManager.h"
#include "capture/CaptureProcessManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/CaptureDriver.h"
#include "support/CornerReports.h"
#include "support/TestHost.h"

namespace orrin {
namespace {

using platform::Vec3;
using testing::CaptureDriver;
using testing::CornerReports;
using testing::TestHost;

// A detected corner as the test reads it back.
struct SeenDetectedCorner {
    Vec3 position;
    Vec3 saved;
    bool closing = false;
    bool active = false;
};

class CornerReportSceneTest : public ::testing::Test {
protected:
    // Circle mode on, straight to work, the camera looking down at (2, 2).
    void Begin(const std::function<void(ArCaptureConfig&)>& configure = {}) {
        capture.OpenArCapture();
        capture.Inside([&] {
            ArCaptureConfig& config = *ConfigManager::Current();
            config.IsUsingTandorCircleMode = true;
            if (configure) {
                configure(config);
            }
        });
        capture.AddFloor();
        Aim(2.0f, 2.0f);
    }
    void Aim(float x, float z) {
        capture.AimAtFloor(x, z);
        CornerReports::TakeCameraCopy(capture);
    }
    int32_t Report(const std::string& text) { return CornerReports::Send(host, text); }

    std::vector<SeenDetectedCorner> Detected() {
        return capture.Inside([] {
            std::vector<SeenDetectedCorner> seen;
            for (const auto& corner : ArManager::Instance()->listCurrentDetectedCorners) {
                if (corner) {
                    seen.push_back({corner->transform().position(), corner->SavedPosition,
                                    corner->IsClosingCorner, corner->gameObject().activeSelf()});
                }
            }
            return seen;
        });
    }
    // The floor point the picture shows at that screen fraction, as the module casts it.
    Vec3 FloorAt(float x, float y) {
        return capture.Inside([&] {
            return ArManager::Instance()->GetScreenRatioToVector3({x, y});
        });
    }

    TestHost host;
    CaptureDriver capture{host};
};

// A corner report of the fractions given, confidences z.
std::string CornersReport(const std::vector<Vec3>& corners, const char* extra = "") {
    std::string text = R"({"Type":5,"ListCorners":[)";
    for (size_t i = 0; i < corners.size(); ++i) {
        char entry[96];
        std::snprintf(entry, sizeof entry, R"(%s{"x":%.6g,"y":%.6g,"z":%.6g})", i ? "," : "",
                      static_cast<double>(corners[i].x), static_cast<double>(corners[i].y),
                      static_cast<double>(corners[i].z));
        text += entry;
    }
    text += "]";
    text += extra;
    text += "}";
    return text;
}

// The capture snapshot without the undo button's opacity, which fades in over the frames.
std::string CaptureWithoutFades(CaptureDriver& driver) {
    std::string text = driver.CaptureText();
    const size_t at = text.find("\"undoAlpha\":");
    if (at != std::string::npos) {
        text.erase(at, text.find(',', at) - at);
    }
    return text;
}

bool NearlyEqual(Vec3 a, Vec3 b) {
    return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f &&
           std::fabs(a.z - b.z) < 1e-4f;
}

TEST_F(CornerReportSceneTest, TheFractionIsCastThroughTheCopiedCameraOntoTheFloor) {
    Begin();
    // x from the left, y from the bottom: the lower right of the picture lies to the camera's
    // right and towards its feet (the camera looks down with +z at the top of the screen).
    const Vec3 centre = FloorAt(0.5f, 0.5f);
    const Vec3 lowerRight = FloorAt(0.75f, 0.25f);
    EXPECT_TRUE(NearlyEqual(centre, {2.0f, CaptureDriver::kFloorY, 2.0f}));
    EXPECT_GT(lowerRight.x, 2.0f);
    EXPECT_LT(lowerRight.z, 2.0f);
    EXPECT_FLOAT_EQ(lowerRight.y, CaptureDriver::kFloorY);

    // The camera copy keeps the moment of the picture: the live camera moving on changes
    // nothing until the next copy.
    capture.AimAtFloor(0.0f, 0.0f);
    EXPECT_EQ(Report(CornersReport({{0.75f, 0.25f, 0.9f}})), ORRIN_OK);
    const auto seen = Detected();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(NearlyEqual(seen[0].saved, lowerRight));
    EXPECT_TRUE(NearlyEqual(seen[0].position, lowerRight));
    EXPECT_TRUE(host.Errors().empty());
}

TEST_F(CornerReportSceneTest, ReportsOfSeveralCornersOrOfNone) {
    struct Case {
        const char* name;
        std::vector<Vec3> corners;
        bool multiple;
        // The detected corners' targets afterwards, as fractions, in the list's order.
        std::vector<Vec3> targets;
    };
    const Case cases[] = {
        {"the first doubtful corner ends the report",
         {{0.5f, 0.5f, 0.9f}, {0.2f, 0.2f, 0.1f}, {0.8f, 0.8f, 0.8f}},
         true,
         {Vec3{0.5f, 0.5f, 0}}},
        {"two confident corners get an actor each, in the report's order",
         {{0.5f, 0.5f, 0.9f}, {0.6f, 0.3f, 0.8f}},
         true,
         {Vec3{0.5f, 0.5f, 0}, Vec3{0.6f, 0.3f, 0}}},
        {"without multiple corners only the first is taken",
         {{0.5f, 0.5f, 0.9f}, {0.6f, 0.3f, 0.8f}},
         false,
         {Vec3{0.5f, 0.5f, 0}}},
        {"a first corner below the threshold places nothing", {{0.5f, 0.5f, 0.2f}}, true, {}},
        {"a corner above the horizon places nothing", {{0.5f, 1.0f, 0.9f}}, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHost caseHost;
        CaptureDriver driver(caseHost);
        driver.OpenArCapture();
        driver.Inside([&] {
            ArCaptureConfig& config = *ConfigManager::Current();
            config.IsUsingTandorCircleMode = true;
            config.AiConfig.AreMultipleCornersEnabled = c.multiple;
        });
        driver.AddFloor();
        // Tilted so that the top of the picture shows the horizon.
        driver.SetCamera({2.0f, 0.0f, 0.0f}, platform::Quat::Euler(30.0f, 0.0f, 0.0f));
        driver.Frames(1);
        CornerReports::TakeCameraCopy(driver);
        EXPECT_EQ(CornerReports::Send(caseHost, CornersReport(c.corners)), ORRIN_OK);
        driver.Inside([&] {
            ArManager& arManager = *ArManager::Instance();
            size_t live = 0;
            for (const auto& corner : arManager.listCurrentDetectedCorners) {
                live += corner ? 1 : 0;
            }
            ASSERT_EQ(live, c.targets.size());
            for (size_t i = 0; i < c.targets.size(); ++i) {
                const Vec3 expected =
                    arManager.GetScreenRatioToVector3({c.targets[i].x, c.targets[i].y});
                EXPECT_TRUE(
                    NearlyEqual(arManager.listCurrentDetectedCorners[i]->SavedPosition, expected));
            }
        });
        EXPECT_TRUE(caseHost.Errors().empty());
    }
}

TEST_F(CornerReportSceneTest, TheClosingCornerOutlivesReportsOfCornersButNotAReportOfNone) {
    Begin();
    for (auto [x, z] : {std::pair{1.0f, 1.0f}, {3.0f, 1.0f}, {3.0f, 3.0f}, {1.0f, 3.0f}}) {
        capture.AddCornerExactly(x, z);
    }
    capture.AimAtFloor(2.0f, 2.0f);
    ASSERT_TRUE(capture.Capture().canCloseRoom);
    ASSERT_EQ(Detected().size(), 1u);
    ASSERT_TRUE(Detected()[0].closing);

    Aim(2.0f, 2.0f);
    EXPECT_EQ(Report(CornersReport({{0.5f, 0.5f, 0.9f}})), ORRIN_OK);
    auto seen = Detected();
    ASSERT_EQ(seen.size(), 2u) << "the reported corner stays beside the closing one";
    EXPECT_TRUE(seen[0].closing);
    EXPECT_TRUE(NearlyEqual(seen[1].saved, {2.0f, CaptureDriver::kFloorY, 2.0f}));

    // Reports move the reported corner, never the closing one.
    Aim(2.5f, 2.0f);
    EXPECT_EQ(Report(CornersReport({{0.5f, 0.5f, 0.9f}})), ORRIN_OK);
    seen = Detected();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(NearlyEqual(seen[0].position, {1.0f, CaptureDriver::kFloorY, 1.0f}));
    EXPECT_TRUE(NearlyEqual(seen[1].saved, {2.5f, CaptureDriver::kFloorY, 2.0f}));

    EXPECT_EQ(Report(CornersReport({})), ORRIN_OK);
    EXPECT_TRUE(Detected().empty());
    EXPECT_TRUE(host.Errors().empty());
}

TEST_F(CornerReportSceneTest, OutsideCircleModeTheCornerIsPutWhereReported) {
    capture.OpenArCapture();
    capture.AddFloor();
    Aim(2.0f, 2.0f);
    EXPECT_EQ(Report(CornersReport({{0.5f, 0.5f, 0.9f}})), ORRIN_OK);
    Aim(2.1f, 2.0f);  // a move the circle mode would not make
    EXPECT_EQ(Report(CornersReport({{0.5f, 0.5f, 0.9f}})), ORRIN_OK);
    const auto seen = Detected();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(NearlyEqual(seen[0].position, {2.1f, CaptureDriver::kFloorY, 2.0f}));
}

TEST_F(CornerReportSceneTest, TheClassificationIsStoredAnnouncedAndShownInEveryStep) {
    capture.OpenArCapture();  // before the floor: no corner, but the class counts
    int announced = 0;
    capture.Inside([&] {
        ArManager::Instance()->OnContextAwarenessChanged.AddListener(
            [&](ArManager&) { ++announced; });
    });
    struct Case {
        const char* text;
        ContextAwarenessType type;
        const char* label;
        size_t errors;
    };
    const Case cases[] = {
        {"DOOR", ContextAwarenessType::Windoors, "CA detected DOOR: Windoors", 0},
        {"edgeC", ContextAwarenessType::Edge, "CA detected edgeC: Edge", 0},
        {"ceil", ContextAwarenessType::Ceiling, "CA detected ceil: Ceiling", 0},
        {"sofa", ContextAwarenessType::None, "CA detected sofa: None", 1},
        {"{0}%s", ContextAwarenessType::None, "CA detected {0}%s: None", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        host.ClearRecords();
        const int before = announced;
        EXPECT_EQ(Report(CornerReports::OneCorner(0.5f, 0.5f, 0.9f, c.text)), ORRIN_OK);
        EXPECT_EQ(announced, before + 1);
        capture.Inside([&] {
            ArManager& arManager = *ArManager::Instance();
            EXPECT_EQ(arManager.ContextAwarenessType, c.type);
            EXPECT_EQ(arManager.DebugLabel->text(), c.label);
            EXPECT_TRUE(arManager.listCurrentDetectedCorners.empty());
        });
        EXPECT_EQ(host.Errors().size(), c.errors);
    }

    // Switched off, the class is not read at all.
    capture.Inside([] { ConfigManager::Current()->AiConfig.IsContextAwarenessEnabled = false; });
    EXPECT_EQ(Report(CornerReports::OneCorner(0.5f, 0.5f, 0.9f, "wall")), ORRIN_OK);
    capture.Inside(
        [] { EXPECT_EQ(ArManager::Instance()->ContextAwarenessType, ContextAwarenessType::None); });
}

// Bad reports, and reports that come at the wrong time: each is refused or trimmed with at most
// one error line, the capture goes on, and no detected corner ever stands off the floor or at a
// position that is not a number.
TEST_F(CornerReportSceneTest, BadOrUntimelyReportsAreRefusedOrTrimmed) {
    std::string manyCorners = R"({"Type":5,"ListCorners":[)";
    for (int i = 0; i < 100000; ++i) {
        manyCorners += i ? R"(,{"x":0.5,"y":0.5,"z":0.9})" : R"({"x":0.5,"y":0.5,"z":0.9})";
    }
    manyCorners += "]}";
    std::string manyIntersections =
        R"({"Type":5,"ListCorners":[{"x":0.5,"y":0.5,"z":0.9}],"ListCornerIntersections":[)";
    for (int i = 0; i < 100000; ++i) {
        manyIntersections += i ? R"(,{"x":2,"y":0.5})" : R"({"x":0.4,"y":0.5})";
    }
    manyIntersections += "]}";

    enum class When { Corners, BeforeFloor, Height, CircleOff, NoCamera };
    struct Case {
        const char* name;
        std::string report;
        When when;
        int32_t status;
        size_t errors;
        size_t detected;
    };
    const Case cases[] = {
        {"a fraction beyond the float range",
         R"({"Type":5,"ListCorners":[{"x":1e39,"y":0.5,"z":0.9}]})", When::Corners,
         ORRIN_ERROR_INVALID_ARGUMENT, 1, 0},
        {"a confidence beyond the float range",
         R"({"Type":5,"ListCorners":[{"x":0.5,"y":0.5,"z":-1e39}]})", When::Corners,
         ORRIN_ERROR_INVALID_ARGUMENT, 1, 0},
        {"NaN is no JSON", R"({"Type":5,"ListCorners":[{"x":NaN,"y":0.5,"z":0.9}]})", When::Corners,
         ORRIN_ERROR_INVALID_ARGUMENT, 1, 0},
        {"Infinity is no JSON", R"({"Type":5,"ListCorners":[{"x":0.5,"y":0.5,"z":Infinity}]})",
         When::Corners, ORRIN_ERROR_INVALID_ARGUMENT, 1, 0},
        {"corners that are no list", R"({"Type":5,"ListCorners":{"x":0.5}})", When::Corners,
         ORRIN_ERROR_INVALID_ARGUMENT, 1, 0},
        {"x beyond the right edge", CornersReport({{1.5f, 0.5f, 0.9f}}), When::Corners, ORRIN_OK, 1,
         0},
        {"y below the bottom edge", CornersReport({{0.5f, -0.2f, 0.9f}}), When::Corners, ORRIN_OK,
         1, 0},
        {"off the screen, then on it", CornersReport({{-0.5f, 0.5f, 0.9f}, {0.5f, 0.5f, 0.9f}}),
         When::Corners, ORRIN_OK, 1, 1},
        {"a confidence above one counts as sure", CornersReport({{0.5f, 0.5f, 7.0f}}),
         When::Corners, ORRIN_OK, 0, 1},
        {"every list empty",
         R"({"Type":5,"ListCorners":[],"ListPointClouds":[],"ListCornerPointClouds":[],"ListCornerIntersections":[]})",
         When::Corners, ORRIN_OK, 0, 0},
        {"100,000 corners", manyCorners, When::Corners, ORRIN_OK, 1,
         ArManager::MAX_REPORTED_CORNERS},
        {"100,000 intersections, most off the screen", manyIntersections, When::Corners, ORRIN_OK,
         0, 1},
        {"an unknown class", CornerReports::OneCorner(0.5f, 0.5f, 0.9f, "sofa"), When::Corners,
         ORRIN_OK, 1, 1},
        {"before the floor", CornerReports::OneCorner(0.5f, 0.5f), When::BeforeFloor, ORRIN_OK, 0,
         0},
        {"in the height step", CornerReports::OneCorner(0.5f, 0.5f), When::Height, ORRIN_OK, 0, 0},
        {"with the circle off", CornerReports::OneCorner(0.5f, 0.5f), When::CircleOff, ORRIN_OK, 0,
         0},
        {"without the corner-detection camera", CornerReports::OneCorner(0.5f, 0.5f),
         When::NoCamera, ORRIN_OK, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHost caseHost;
        CaptureDriver driver(caseHost);
        driver.OpenArCapture();
        driver.Inside([] { ConfigManager::Current()->IsUsingTandorCircleMode = true; });
        if (c.when != When::BeforeFloor) {
            driver.AddFloor();
        }
        driver.AimAtFloor(2.0f, 2.0f);
        if (c.when != When::NoCamera) {
            CornerReports::TakeCameraCopy(driver);
        } else {
            // A scene laid out without the camera the capturer copies into.
            driver.Inside([] { ArManager::Instance()->CornerDetectionCamera = nullptr; });
        }
        if (c.when == When::Height) {
            for (auto [x, z] : {std::pair{1.0f, 1.0f}, {3.0f, 1.0f}, {3.0f, 3.0f}}) {
                driver.AddCornerExactly(x, z);
            }
            driver.Inside([] { CaptureProcessManager::Instance()->OnRoomClosed(); });
            driver.Frames(1);
            ASSERT_EQ(driver.Capture().state, "Height");
        }
        if (c.when == When::CircleOff) {
            ASSERT_EQ(orrin_press(caseHost.module(), "DisableTandorCircleButton"), ORRIN_OK);
        }
        const std::string before = CaptureWithoutFades(driver);
        caseHost.ClearRecords();

        EXPECT_EQ(CornerReports::Send(caseHost, c.report), c.status);
        EXPECT_EQ(caseHost.Errors().size(), c.errors);
        driver.Inside([&] {
            size_t live = 0;
            for (const auto& corner : ArManager::Instance()->listCurrentDetectedCorners) {
                if (!corner) {
                    continue;
                }
                ++live;
                const Vec3 at = corner->transform().position();
                EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.z));
                EXPECT_FLOAT_EQ(at.y, CaptureDriver::kFloorY);
                EXPECT_TRUE(NearlyEqual(corner->SavedPosition, at));
            }
            EXPECT_EQ(live, c.detected);
        });
        // The capture goes on as it was: no corner, wall or step changed.
        driver.Frames(1);
        EXPECT_EQ(CaptureWithoutFades(driver), before);
    }
}

// The report reaches no capture once the scene is another: the sensor capture knows no type 5.
TEST(CornerReportOtherSceneTest, ASensorCaptureIgnoresIt) {
    TestHost host;
    host.Send("BootstrapScene", "OnNativeMessageReceived", R"({"Type":101})");
    host.Frames(1);
    host.ClearRecords();
    EXPECT_EQ(CornerReports::Send(host, CornerReports::OneCorner(0.5f, 0.5f)), ORRIN_OK);
    host.Frames(1);
    EXPECT_TRUE(host.Errors().empty());
}

}  // namespace
}  // namespace orrin
