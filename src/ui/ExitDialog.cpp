/*
 * Decides what the exit control does from the corners placed and the capture step. Show leaves at
 * once when there are no corners, finishes the capture in the Windoors step outside sensor mode,
 * and otherwise fades in a confirmation that the user answers through ConfirmExit or Hide. Exits
 * go to the sensor manager in sensor mode and to the capture process manager otherwise. Show and
 * ConfirmExit run HasControllers before anything else, because the helpers they call dereference
 * the managers unchecked.
 */
#include "ui/ExitDialog.h"

#include "bridge/AnimationUtils.h"
#include "capture/ArManager.h"
#include "capture/CaptureProcessManager.h"
#include "capture/CaptureState.h"
#include "platform/runtime/Player.h"
#include "platform/scene/SceneObject.h"
#include "sensor/SensorCaptureManager.h"

namespace orrin {

namespace {
// Below this many corners the room cannot be handed over, and the dialog says so.
constexpr int kCornersForARoom = 3;
}  // namespace

void ExitDialog::Awake() {
    TandorComponent::Awake();
    // The result is dropped on purpose: the call only logs a badly wired scene at load, before the
    // first exit click.
    HasControllers();
}

bool ExitDialog::HasControllers() const {
    if (IsSensorCaptureMode) {
        if (!SensorCaptureManager) {
            player().LogError("SensorCaptureManager is missing");
            return false;
        }
        return true;
    }
    if (!ArManager || !CaptureProcessManager) {
        player().LogError("ArManager or CaptureProcessManager is missing");
        return false;
    }
    return true;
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
    if (!HasControllers()) {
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
    if (ExitMessage) {
        // One or two corners pick the with-corners text, three or more the plain one; zero has
        // already left above.
        ExitMessage->SetText(GetString(corners < kCornersForARoom ? CONFIRM_MESSAGE_WITH_CORNERS_KEY
                                                                  : CONFIRM_MESSAGE_KEY));
    } else {
        player().LogError("ExitDialog on " + name() + " has no message text");
    }
    ShowConfirmationScreen();
}

void ExitDialog::ConfirmExit() {
    if (!HasControllers()) {
        return;
    }
    if (IsSensorCaptureMode) {
        // The sensor controller hands the room over itself when it has enough corners.
        SensorCaptureManager->OnExitClick();
        return;
    }
    // Corners and step are read again instead of being kept from Show, so a change made while the
    // dialog was open counts.
    if (CornersCount() > 0 &&
        CaptureProcessManager->CurrentCaptureState == CaptureState::Windoors) {
        CaptureProcessManager->FinishCapture();
        return;
    }
    CaptureProcessManager->OnExitClick();
}

void ExitDialog::Hide() {
    if (!Canvas || !Scrim) {
        player().LogError("ExitDialog on " + name() + " needs its dialog and its scrim");
        return;
    }
    // A fade-in still running would go on driving the groups being hidden, so both fades stop
    // first.
    canvasTween.Kill();
    scrimTween.Kill();
    Canvas->gameObject().SetActive(false);
    scrimTween = AnimationUtils::FadeOut(*Scrim, true);
}

void ExitDialog::ShowConfirmationScreen() {
    if (!Canvas || !Scrim) {
        player().LogError("ExitDialog on " + name() + " needs its dialog and its scrim");
        return;
    }
    canvasTween.Kill();
    scrimTween.Kill();
    canvasTween = AnimationUtils::FadeIn(*Canvas);
    scrimTween = AnimationUtils::FadeIn(*Scrim);
}

}  // namespace orrin
