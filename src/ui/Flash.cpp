#include "ui/Flash.h"

#include "platform/runtime/Player.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"

namespace orrin {

void Flash::StartFlash() {
    platform::Image* image = FlashImage.get();
    if (image == nullptr) {
        player().LogError("Flash on " + name() + " has no image");
        return;
    }
    tween_.Kill();
    // The tween reads its start from the image; setting it first means a second shot during a
    // flash starts bright again.
    image->SetColor(OriginColor);
    tween_ = platform::Tweens::ColorTo(*image, DestinationColor, AnimationDuration);
    tween_.SetEase(platform::Ease::InExpo);
}

}  // namespace orrin
