#include "support/CornerReports.h"

#include <cstdio>
#include <fstream>

#include "capture/ArManager.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace orrin::testing {

void CornerReports::TakeCameraCopy(CaptureDriver& capture) {
    capture.Inside([] {
        ArManager& arManager = *ArManager::Instance();
        if (!arManager.CornerDetectionCamera) {
            platform::SceneObject& object =
                arManager.gameObject().scene().CreateObject("CornerDetectionCamera");
            auto& camera = object.AddComponent<platform::Camera>();
            // A copy for rays only: it draws nothing.
            camera.SetCullingMask(0);
            arManager.CornerDetectionCamera = &camera;
        }
        arManager.CornerDetectionCamera->CopyFrom(*arManager.ArCamera);
        arManager.CornerDetectionCamera->SetCullingMask(0);
    });
}

std::string CornerReports::OneCorner(float x, float y, float confidence,
                                     const char* classification) {
    char text[256];
    std::snprintf(text, sizeof text,
                  R"({"Type":5,"ListCorners":[{"x":%.6g,"y":%.6g,"z":%.6g}],)"
                  R"("ContextAwarenessClassification":"%s"})",
                  static_cast<double>(x), static_cast<double>(y), static_cast<double>(confidence),
                  classification);
    return text;
}

int32_t CornerReports::Send(TestHost& host, const std::string& report) {
    return host.Send("ArNativeMessageReceiver", "OnNativeMessageReceived", report);
}

std::string CornerReports::WriteCircleConfig(const TempDir& dir) {
    const std::string path = dir.str() + "/circle_config.json";
    std::ofstream(path) << R"({"IsUsingTandorCircleMode":true,"IsWindoorsEnabled":true,)"
                           R"("IsUsingNativeAnimations":false})";
    return path;
}

}  // namespace orrin::testing
