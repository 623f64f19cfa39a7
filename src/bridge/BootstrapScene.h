#pragma once

#include <memory>
#include <string_view>

#include "bridge/TranslationStrings.h"
#include "platform/scene/Component.h"

namespace orrin {

// The first scene's only behaviour: tell the host the module is loaded, then open the capture
// scene that the host's first message asks for.
class BootstrapScene : public platform::Component {
public:
    static constexpr int kArCaptureScene = 1;
    static constexpr int kSensorCaptureScene = 2;

    explicit BootstrapScene(std::shared_ptr<const TranslationStrings> strings)
        : TranslationStrings_(std::move(strings)) {}

    // The host's first message: type 101 opens the sensor capture, any other the AR capture.
    // Opens the capture scene the first message asks for; Unreadable when it is not a message.
    platform::OperationResult OnNativeMessageReceived(std::string_view json);
    void StartArCapture();
    void StartSensorCapture();

protected:
    void Awake() override;

private:
    std::shared_ptr<const TranslationStrings> TranslationStrings_;
};

}  // namespace orrin
