#include "ui/ExitDialog.h"

#include "bridge/AnimationUtils.h"
#include "capture/ArManager.h"
#include "capture/CaptureProcessManager.h"
#include "capture/CaptureState.h"
#include "capture/WiringCheck.h"
#include "platform/runtime/Player.h"
#include "platform/scene/SceneObject.h"
#include "sensor/SensorCaptureManager.h"

namespace orrin {

namespace {
// Below this many corners the room cannot be handed over, and the dialog says so.
constexpr int kCornersForARoom = 3;
}  // namespace

// Only the controllers of the scene's own mode are needed. A dialog the scene left short stays
// inactive: its controls do nothing, and this error line is all it says.
void ExitDialog::Awake() {
    TandorComponent::Awake();
    WiringCheck check("ExitDialog");
    check.Require(Canvas, "Canvas").Require(Scrim, "Scrim").Require(ExitMessage, "ExitMessage");
    if (IsSensorCaptureMode) {
        check.Require(SensorCaptureManager, "SensorCaptureManager");
    } else {
        check.Require(ArManager, "ArManager")
            .Require(CaptureProcessManager, "CaptureProcessManager");
    }
    unwired_ = !check.Report(player());
}

int ExitDialog::CornersCount() const {
    return IsSensorCaptureMode ? SensorCaptureManager->GetCornersCount()
                               : ArManager->GetCornersCount();
}

void ExitDialog::LeaveWithoutDialog() {
    if (IsSensorCaptureMode) {
        SensorCaptureManager->OnExitClick();
    } else {
        CaptureProcessManager->OnExitClick();
    }
}

void ExitDialog::Show() {
    if (unwired_) {
        return;
    }
    const int corners = CornersCount();
    if (corners == 0) {
        LeaveWithoutDialog();
        return;
    }
    if (!IsSensorCaptureMode &&
        CaptureProcessManager->CurrentCaptureState == CaptureState::Windoors) {
        CaptureProcessManager->FinishCapture();
        return;
    }
    ExitMessage->SetText(GetString(corners < kCornersForARoom ? CONFIRM_MESSAGE_WITH_CORNERS_KEY
                                                              : CONFIRM_MESSAGE_KEY));
    ShowConfirmationScreen();
}

void ExitDialog::ConfirmExit() {
    if (unwired_) {
        return;
    }
    if (IsSensorCaptureMode) {
        // The sensor controller hands the room over itself when it has enough corners.
        SensorCaptureManager->OnExitClick();
        return;
    }
    if (CornersCount() > 0 &&
        CaptureProcessManager->CurrentCaptureState == CaptureState::Windoors) {
        CaptureProcessManager->FinishCapture();
        return;
    }
    CaptureProcessManager->OnExitClick();
}

void ExitDialog::Hide() {
    if (unwired_) {
        return;
    }
    canvasTween.Kill();
    scrimTween.Kill();
    Canvas->gameObject().SetActive(false);
    scrimTween = AnimationUtils::FadeOut(*Scrim, true);
}

void ExitDialog::ShowConfirmationScreen() {
    if (unwired_) {
        return;
    }
    canvasTween.Kill();
    scrimTween.Kill();
    canvasTween = AnimationUtils::FadeIn(*Canvas);
    scrimTween = AnimationUtils::FadeIn(*Scrim);
}

}  // namespace orrin
