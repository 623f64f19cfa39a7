#include "imaging/TakePhotoCapturer.h"

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <system_error>
#include <utility>

#include "ar/CpuImageStore.h"
#include "bridge/AnalyticsConstants.h"
#include "capture/CaptureDataContainer.h"
#include "capture/WiringCheck.h"
#include "platform/runtime/Player.h"
#include "platform/runtime/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/FileFaults.h"
#include "platform/storage/FileSystem.h"
#include "ui/Flash.h"

namespace orrin {

using platform::ScreenOrientation;

namespace {

// The photo numbers of one engine: they start at 0 with it and every capturer shares them. A
// library may run several engines in one process; each numbers its own photos, as a program of
// its own would.
struct PhotoNumbering {
    int currentPhotoIndex = 0;
};

struct PhotoWrite {
    bool written = false;
    std::string error;
};

}  // namespace

int TakePhotoCapturer::currentPhotoIndex() const {
    return player().Statics<PhotoNumbering>().currentPhotoIndex;
}

void TakePhotoCapturer::Awake() {
    TandorComponent::Awake();
    currentOrientation_ = platform::Screen::orientation();
    unwired_ = !WiringCheck("TakePhotoCapturer")
                    .Require(CameraManager, "CameraManager")
                    .Require(Flash, "Flash")
                    .Require(Button, "Button")
                    .Report(player());
}

void TakePhotoCapturer::OnEnable() {
    if (unwired_ || frameSubscription_ != 0) {
        return;
    }
    frameSubscription_ = CameraManager->frameReceived.Subscribe(
        [self = platform::Ref<TakePhotoCapturer>(this)](const ar::ArCameraFrameEventArgs&) {
            if (TakePhotoCapturer* live = self.get()) {
                live->OnCameraFrameReceived();
            }
        });
    CameraManager->SetCpuImageDemand(ar::ArCameraManager::CpuImageReader::Photos,
                                     [self = platform::Ref<TakePhotoCapturer>(this)] {
                                         const TakePhotoCapturer* live = self.get();
                                         return live != nullptr && live->awaitingImage_;
                                     });
}

void TakePhotoCapturer::OnDisable() {
    if (ar::ArCameraManager* manager = CameraManager.get()) {
        manager->frameReceived.Unsubscribe(frameSubscription_);
        manager->SetCpuImageDemand(ar::ArCameraManager::CpuImageReader::Photos, {});
    }
    frameSubscription_ = 0;
    // A shot still waiting for its picture gets none now; the 5 s rule frees the button.
    awaitingImage_ = false;
}

void TakePhotoCapturer::Update() {
    if (unwired_) {
        return;
    }
    timeSinceLastCapture_ += platform::Time::deltaTime();
    if (awaitingImage_ && ++updatesAwaiting_ >= 2) {
        // A whole frame went by, the host asked for an image, and none came.
        GiveUpWaitingForImage();
    }
    if (isBusy_ && timeSinceLastCapture_ > MAX_TIME_BUSY) {
        isBusy_ = false;
        awaitingImage_ = false;
    }
    Button->SetInteractable(!isBusy_ && timeSinceLastCapture_ >= MIN_TIME_BETWEEN_CAPTURES);
}

void TakePhotoCapturer::OnTakePhotoClick() {
    if (unwired_ || isBusy_) {
        return;
    }
    isBusy_ = true;
    timeSinceLastCapture_ = 0.0f;
    ++shotCounter_;
    Flash->StartFlash();
    SendEvent(AnalyticsConstants::EVENT_PHOTO_CAPTURE);
    // The picture is the next frame's: the host converts a CPU image only when one is asked for.
    awaitingImage_ = true;
    imageCountAtPress_ = CameraManager->cpuImageCount();
    updatesAwaiting_ = 0;
}

void TakePhotoCapturer::GiveUpWaitingForImage() {
    awaitingImage_ = false;
    // The shot stays busy: the button comes back through the 5 s rule.
    player().LogError("Cannot acquire photo from cpu");
}

void TakePhotoCapturer::OnCameraFrameReceived() {
    if (!awaitingImage_) {
        return;
    }
    if (CameraManager->cpuImageCount() == imageCountAtPress_) {
        // A frame the host fed before it heard of the press; Update gives up once a whole
        // frame has gone by without the image.
        return;
    }
    awaitingImage_ = false;
    ImageJob job;
    job.image = CameraManager->ShareLatestCpuImage();
    const ScreenOrientation orientation = platform::Screen::orientation();
    if (orientation != currentOrientation_) {
        // The kept picture was made for the other orientation.
        currentOrientation_ = orientation;
        photoTexture_.reset();
    }
    job.buffers = std::move(buffers_);
    // The picture on the screen needs the upright RGB picture itself.
    job.keepPicture = PhotoDebugger && PhotoDebugger->isActiveAndEnabled();
    // The pose the host fed with this image: the camera moves on while the photo is written.
    Shot shot;
    shot.id = shotCounter_;
    shot.position = CameraManager->transform().position();
    shot.rotation = CameraManager->transform().eulerAngles();
    StartCoroutine(ProcessPhoto(std::move(job), shot));
}

platform::Task TakePhotoCapturer::ProcessPhoto(ImageJob job, Shot shot) {
    auto convert = [job = std::move(job)]() mutable {
        job.result = PhotoEncoder::Encode(job.image->view(), PHOTO_MIRROR, false, job.buffers,
                                          job.keepPicture);
        // The camera image's bytes are not needed any more; they go here.
        job.image.reset();
        return std::move(job);
    };
    ImageJob done = co_await platform::OnWorker(convert);
    if (!done.result.converted) {
        player().LogError("Request failed with status Failed");
        // Nothing is saved for a picture that was not made; the shot is over.
        buffers_ = std::move(done.buffers);
        EndShot(shot.id);
        co_return;
    }
    ShowInDebugger(done);
    std::vector<uint8_t> jpeg = std::move(done.result.jpeg);
    buffers_ = std::move(done.buffers);
    if (jpeg.empty()) {
        // The shot stays busy: the button comes back through the 5 s rule.
        player().LogError("No texture data to save");
        co_return;
    }

    const std::string folder = player().settings().cacheDir + "/capture";
    int& index = player().Statics<PhotoNumbering>().currentPhotoIndex;
    const std::string path = folder + "/photo_capture_" + std::to_string(index) + ".jpg";
    ++index;
    auto write = [folder, path, jpeg = std::move(jpeg),
                  faults = &platform::FileFaults::Of(player())] {
        PhotoWrite outcome;
        std::error_code made;
        std::filesystem::create_directories(folder, made);
        if (made) {
            outcome.error = "cannot make " + folder + ": " + made.message();
            return outcome;
        }
        outcome.written =
            platform::FileSystem::WriteFileAtomically(path, std::span(jpeg), outcome.error, faults);
        return outcome;
    };
    const PhotoWrite outcome = co_await platform::OnWorker(write);
    if (!outcome.written) {
        player().LogError("TakePhotoCapturer: cannot write " + path + ": " + outcome.error);
        EndShot(shot.id);
        co_return;
    }
    if (CaptureDataContainer* container = CaptureDataContainer::Instance()) {
        container->OnPhotoAnnotationTaken(path, shot.position, shot.rotation);
    }
    if (PhotoDebugger) {
        PhotoDebugger->SetTexture(photoTexture_);
    }
    EndShot(shot.id);
}

void TakePhotoCapturer::ShowInDebugger(const ImageJob& job) {
    platform::RawImage* debugger = PhotoDebugger.get();
    if (!job.keepPicture || debugger == nullptr || !debugger->isActiveAndEnabled()) {
        // Nobody sees it (or nobody did when the shot began): the copy is not made.
        return;
    }
    const int width = job.result.width;
    const int height = job.result.height;
    if (!photoTexture_ || photoTexture_->width() != width || photoTexture_->height() != height) {
        photoTexture_ =
            std::make_shared<platform::Texture2D>(width, height, platform::PixelFormat::RGB24);
    }
    photoTexture_->LoadRawTextureData(
        std::span<const uint8_t>(PhotoEncoder::Upright(job.buffers, false)));
    photoTexture_->Apply();
}

// A shot freed by the 5 s rule may finish after the next one began; only the newest frees the
// button.
void TakePhotoCapturer::EndShot(uint64_t id) {
    if (id == shotCounter_) {
        isBusy_ = false;
    }
}

}  // namespace orrin
