#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/HostValue.h"
#include "platform/runtime/Task.h"
#include "platform/scene/Object.h"

namespace orrin {

// Hands camera images to the host through files in the data directory: the bytes are written on
// the worker thread, and the host is called on the main thread only once the file is complete.
//
// Per file, at most one write is in flight. An image that arrives while one is being written
// waits; a newer one replaces a waiting one (the host only ever wants the latest frame), and the
// replaced image is dropped without a host call. Each write goes to a temporary name and is
// renamed over the final one, so a host never reads a torn image.
class ImageHandOff {
public:
    enum class Kind { ArTexture, SensorCaptureTexture, CornerDetectionTexture };

    // Takes the bytes over; `hostArgs` are the arguments of the host call that announces them.
    static void Send(Kind kind, std::vector<uint8_t>&& bytes,
                     std::vector<platform::HostValue> hostArgs);

    // A buffer of an image of this kind whose file has been written (empty when there is
    // none), for the next image of the kind to be made in without a fresh allocation.
    static std::vector<uint8_t> TakeSpareBuffer(Kind kind);

    // How many images of this kind could not be written, since the module started: one that
    // waits for an answer to its image can tell that the host will never see it.
    static uint64_t FailedWrites(Kind kind);

    static const char* FileName(Kind kind);
    static const char* HostMethod(Kind kind);

private:
    struct Image {
        std::vector<uint8_t> bytes;
        std::vector<platform::HostValue> hostArgs;
    };
    struct Channel {
        std::optional<Image> waiting;
        bool writing = false;
        std::vector<uint8_t> spare;
        uint64_t failedWrites = 0;
    };

    static platform::Task Deliver(Kind kind);
    Channel& channel(Kind kind);

    // The owner of the delivering steps: the module itself, not a scene, so a hand-off that is
    // under way when the scene changes still reaches the host.
    platform::Object lifetime_;
    Channel arTexture_;
    Channel sensorTexture_;
    Channel cornerTexture_;
};

}  // namespace orrin
