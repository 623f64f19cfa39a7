#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "bridge/INativeInterface.h"
#include "platform/scene/Component.h"

namespace orrin::platform {
class RectTransform;
class SceneObject;
class Transform;
}  // namespace orrin::platform

namespace orrin {

struct ArCaptureConfig;
struct AiConfig;

// Base of the module's components that talk to the host, read the configuration or show
// translated text. In a capture scene every such component shares the controller's one host
// interface, picked once when the component is created.
class TandorComponent : public platform::Component {
public:
    std::shared_ptr<INativeInterface> nativeInterface;

    std::string GetString(std::string_view resKey) const;
    void SendEvent(const std::string& eventName) const;
    void ToastWithTranslation(std::string_view resKey) const;
    platform::SceneObject* InstantiateObject(std::string_view templateName,
                                             platform::Transform& parent) const;
    platform::SceneObject* InstantiateUiObject(std::string_view templateName,
                                               platform::RectTransform& parent) const;
    ArCaptureConfig& GetArConfig() const;
    AiConfig& GetAiConfig() const;
    void Log(std::string_view message) const;

protected:
    // Subclasses that override this run it first.
    void Awake() override;
};

}  // namespace orrin
