#include "bridge/BootstrapScene.h"

#include "platform/runtime/Player.h"

namespace orrin {

void BootstrapScene::Awake() {
    static const TranslationStrings kNoKeys;
    nativeInterface.OnOrrinLoaded(TranslationStrings_ ? *TranslationStrings_ : kNoKeys);
}

void BootstrapScene::StartArCapture() {
    player().LoadScene(kArCaptureScene);
}

void BootstrapScene::StartSensorCapture() {
    player().LoadScene(kSensorCaptureScene);
}

}  // namespace orrin
