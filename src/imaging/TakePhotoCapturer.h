#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/TandorComponent.h"
#include "ar/ArCameraManager.h"
#include "ar/ArEvent.h"
#include "imaging/PhotoEncoder.h"
#include "platform/image/PixelConversion.h"
#include "platform/input/Screen.h"
#include "platform/math/Vec3.h"
#include "platform/render/Texture2D.h"
#include "platform/runtime/Task.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/RawImage.h"

namespace orrin::ar {
struct CpuImageData;
}

namespace orrin {

class Flash;

// The photo button of the capture: each shot takes the next camera frame's CPU image, turns it
// upright for the screen, encodes it as JPEG into "capture/photo_capture_<n>.jpg" of the cache
// directory and records it, with the camera pose fed with that image, for the room result.
//
// A press asks the host for the next frame's image (the host converts one only when asked). The
// image's bytes go to a worker as they are, shared and never written again, which converts,
// turns and encodes them; the main thread then numbers the file, a worker writes it, and the
// main thread records the photo once the file is there. The main thread copies no picture.
// The button is off while a shot is busy and for a second after each shot; a shot that never
// finishes frees it after five seconds.
class TakePhotoCapturer : public TandorComponent {
    ORRIN_COMPONENT_TYPE(TakePhotoCapturer)

public:
    static constexpr float MIN_TIME_BETWEEN_CAPTURES = 1.0f;
    // A shot still busy after this long is given up and the button comes back.
    static constexpr float MAX_TIME_BUSY = 5.0f;

    // Set with the scene.
    platform::Ref<ar::ArCameraManager> CameraManager;
    platform::Ref<orrin::Flash> Flash;
    platform::Ref<platform::Button> Button;
    // Optional: shows the last photo.
    platform::Ref<platform::RawImage> PhotoDebugger;

    // Bound to the photo button.
    void OnTakePhotoClick();

    bool isBusy() const { return isBusy_; }
    float timeSinceLastCapture() const { return timeSinceLastCapture_; }
    // The number of the next photo file, shared by every capturer of this engine.
    int currentPhotoIndex() const;
    // The host feeds every camera image upright in the screen's orientation (the recogniser's
    // frames and the screen mapping read it so too), so a photo is the picture as it came in
    // every orientation: only its rows are reversed, into a picture kept bottom row first, and it
    // needs no turn.
    static constexpr platform::MirrorMode PHOTO_MIRROR = platform::MirrorMode::MirrorY;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // One shot's picture on its way through the worker.
    struct ImageJob {
        std::shared_ptr<const ar::CpuImageData> image;
        bool keepPicture = false;
        PhotoEncoder::Buffers buffers;
        PhotoEncoder::Result result;  // filled on the worker
    };
    struct Shot {
        uint64_t id = 0;
        platform::Vec3 position;
        platform::Vec3 rotation;
    };

    void OnCameraFrameReceived();
    void GiveUpWaitingForImage();
    platform::Task ProcessPhoto(ImageJob job, Shot shot);
    void ShowInDebugger(const ImageJob& job);
    void EndShot(uint64_t id);

    bool isBusy_ = false;
    float timeSinceLastCapture_ = MIN_TIME_BETWEEN_CAPTURES;
    platform::ScreenOrientation currentOrientation_ = platform::ScreenOrientation::Portrait;
    std::shared_ptr<platform::Texture2D> photoTexture_;
    PhotoEncoder::Buffers buffers_;

    // A press waits for the next frame's image.
    bool awaitingImage_ = false;
    uint64_t imageCountAtPress_ = 0;
    int updatesAwaiting_ = 0;
    uint64_t shotCounter_ = 0;

    ar::ArEvent<ar::ArCameraFrameEventArgs>::Token frameSubscription_ = 0;
    bool unwired_ = false;
};

}  // namespace orrin
