#pragma once

#include <string_view>

#include "actors/TandorComponent.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace orrin {

class ArManager;
class CaptureProcessManager;
class SensorCaptureManager;

// The confirmation behind the exit control of both capture scenes: it leaves at once, finishes
// the capture, or asks first, depending on the corners placed and the step.
class ExitDialog : public TandorComponent {
public:
    static constexpr std::string_view CONFIRM_MESSAGE_WITH_CORNERS_KEY =
        "ar_exit_confirm_message_with_corners";
    static constexpr std::string_view CONFIRM_MESSAGE_KEY = "ar_exit_confirm_message";

    // Set in the scene; only the controllers of the scene's own mode are set.
    platform::Ref<platform::CanvasGroup> Canvas;
    platform::Ref<platform::CanvasGroup> Scrim;
    platform::Ref<platform::Text> ExitMessage;
    platform::Ref<orrin::ArManager> ArManager;
    platform::Ref<orrin::CaptureProcessManager> CaptureProcessManager;
    platform::Ref<orrin::SensorCaptureManager> SensorCaptureManager;
    bool IsSensorCaptureMode = false;

    // The exit control.
    void Show();
    // The dialog's confirm button.
    void ConfirmExit();
    // The dialog's cancel button: the dialog goes at once, the scrim fades out.
    void Hide();
    // Fades the dialog and the scrim in with the text they already have.
    void ShowConfirmationScreen();

protected:
    void Awake() override;

private:
    int CornersCount() const;
    void LeaveWithoutDialog();

    // The fades still under way, replaced by the next ones so two never drive one group.
    platform::Tween canvasTween;
    platform::Tween scrimTween;
    // Set when it wakes without every reference the scene sets.
    bool unwired_ = false;
};

}  // namespace orrin
