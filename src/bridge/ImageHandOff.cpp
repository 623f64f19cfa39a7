#include "bridge/ImageHandOff.h"

#include <span>
#include <utility>

#include "platform/runtime/Player.h"
#include "platform/storage/FileFaults.h"
#include "platform/storage/FileSystem.h"

namespace orrin {

namespace {
struct WriteOutcome {
    bool ok = false;
    std::string error;
    std::vector<uint8_t> bytes;  // back from the worker, for reuse
};
}  // namespace

std::vector<uint8_t> ImageHandOff::TakeSpareBuffer(Kind kind) {
    return std::move(platform::Player::Current().Statics<ImageHandOff>().channel(kind).spare);
}

uint64_t ImageHandOff::FailedWrites(Kind kind) {
    return platform::Player::Current().Statics<ImageHandOff>().channel(kind).failedWrites;
}

const char* ImageHandOff::FileName(Kind kind) {
    switch (kind) {
        case Kind::ArTexture:
            return "/ar_ai.tex";
        case Kind::SensorCaptureTexture:
            return "/ar_ai.jpg";
        case Kind::CornerDetectionTexture:
            return "/ar_ai_corners.tex";
    }
    return "";
}

const char* ImageHandOff::HostMethod(Kind kind) {
    switch (kind) {
        case Kind::ArTexture:
            return "sendTexture";
        case Kind::SensorCaptureTexture:
            return "sendSensorCaptureTexture";
        case Kind::CornerDetectionTexture:
            return "sendCornerDetectionTexture";
    }
    return "";
}

ImageHandOff::Channel& ImageHandOff::channel(Kind kind) {
    switch (kind) {
        case Kind::ArTexture:
            return arTexture_;
        case Kind::SensorCaptureTexture:
            return sensorTexture_;
        case Kind::CornerDetectionTexture:
            break;
    }
    return cornerTexture_;
}

void ImageHandOff::Send(Kind kind, std::vector<uint8_t>&& bytes,
                        std::vector<platform::HostValue> hostArgs) {
    platform::Player& player = platform::Player::Current();
    ImageHandOff& self = player.Statics<ImageHandOff>();
    Channel& channel = self.channel(kind);
    channel.waiting = Image{std::move(bytes), std::move(hostArgs)};
    if (!channel.writing) {
        channel.writing = true;
        player.scheduler().Start(self.lifetime_, Deliver(kind));
    }
}

platform::Task ImageHandOff::Deliver(Kind kind) {
    platform::Player& player = platform::Player::Current();
    Channel& channel = player.Statics<ImageHandOff>().channel(kind);
    const std::string path = player.settings().dataDir + FileName(kind);
    platform::FileFaults* faults = &platform::FileFaults::Of(player);
    while (channel.waiting) {
        Image image = std::move(*channel.waiting);
        channel.waiting.reset();
        auto write = [bytes = std::move(image.bytes), path, faults]() mutable {
            WriteOutcome outcome;
            outcome.ok = platform::FileSystem::WriteFileAtomically(
                path, std::span<const uint8_t>(bytes), outcome.error, faults);
            outcome.bytes = std::move(bytes);
            return outcome;
        };
        WriteOutcome outcome = co_await platform::OnWorker(write);
        channel.spare = std::move(outcome.bytes);
        if (!outcome.ok) {
            // The host is not told about an image it cannot read; the next frame tries anew.
            player.LogError("Image hand-off to " + path + " failed: " + outcome.error);
            ++channel.failedWrites;
            continue;
        }
        player.host().Call(HostMethod(kind), image.hostArgs);
    }
    channel.writing = false;
}

}  // namespace orrin
