#include "imaging/CameraMovementDetector.h"

#include "platform/runtime/Player.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace orrin {

using platform::Vec3;

void CameraMovementDetector::Update() {
    const Vec3 rotation = transform().eulerAngles();
    // Angles are compared as they read, each in [0, 360): a turn across 0° counts as nearly a
    // whole turn, so that period is not still.
    if (lastRotation != Vec3::zero()) {
        TotalMovementOverPeriod += Vec3::Distance(rotation, lastRotation);
    }
    lastRotation = rotation;
    currentSampleDuration += player().deltaTime();
    if (currentSampleDuration > TimeIntervalForSamples) {
        IsStill = TotalMovementOverPeriod < MaxRotationToBeConsideredStill;
        currentSampleDuration = 0.0f;
        TotalMovementOverPeriod = 0.0f;
    }
}

void CameraMovementDetector::DisableForAWhile() {
    SetEnabled(false);
    IsStill = false;
    currentSampleDuration = 0.0f;
    TotalMovementOverPeriod = 0.0f;
    StartCoroutine(ReenableLater(++pauses));
}

platform::Task CameraMovementDetector::ReenableLater(uint64_t pause) {
    co_await platform::Wait(DisabledDuration);
    // An earlier pause ending would cut a later one short.
    if (pause != pauses) {
        co_return;
    }
    // lastRotation is kept: the first frame back adds the whole turn made during the pause.
    if (gameObject().activeInHierarchy()) {
        SetEnabled(true);
    }
}

}  // namespace orrin
