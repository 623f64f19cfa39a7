// Host messages to every receiver and operation, through both capture scenes.
//
// The input is lines. A line's first byte picks the operation (the letters below; any other
// byte picks one by its value) and the rest of the line is the text. A frame runs after every
// message, and the capture snapshot is read, so what a message set up is also drawn and
// inspected. "@object<TAB>operation<TAB>text" addresses any name at all.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ByteReader.h"
#include "FuzzHost.h"

namespace {

struct Operation {
    char letter;
    const char* object;
    const char* operation;
};

// The host's operations, then some that only the module's own controls reach.
constexpr Operation kOperations[] = {
    {'B', "BootstrapScene", "OnNativeMessageReceived"},
    {'A', "ArNativeMessageReceiver", "OnNativeMessageReceived"},
    {'C', "ArManager", "OnConfigMessageReceived"},
    {'T', "CaptureProcessManager", "OnTranslationsReady"},
    {'X', "CaptureProcessManager", "OnExitClick"},
    {'t', "SensorCaptureManager", "OnTranslationsReady"},
    {'x', "SensorCaptureManager", "OnExitClick"},
    {'F', "CaptureProcessManager", "FinishCapture"},
    {'R', "CaptureProcessManager", "OnRoomClosed"},
    {'U', "CaptureProcessManager", "Undo"},
};

const Operation& OperationFor(char letter) {
    for (const Operation& operation : kOperations) {
        if (operation.letter == letter) {
            return operation;
        }
    }
    return kOperations[static_cast<unsigned char>(letter) % std::size(kOperations)];
}

void SendAnyName(orrin::fuzz::FuzzHost& host, std::string_view line) {
    const size_t first = line.find('\t');
    const size_t second = first == std::string_view::npos ? first : line.find('\t', first + 1);
    if (second == std::string_view::npos) {
        return;
    }
    const std::string object(line.substr(0, first));
    const std::string operation(line.substr(first + 1, second - first - 1));
    host.Send(object.c_str(), operation.c_str(), std::string(line.substr(second + 1)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    orrin::fuzz::ByteReader input(data, size);
    orrin::fuzz::FuzzHost host(input.U8());
    if (!host.started()) {
        return 0;
    }
    while (!input.empty()) {
        const std::string line = input.Line();
        if (line.empty()) {
            continue;
        }
        if (line[0] == '@') {
            SendAnyName(host, std::string_view(line).substr(1));
        } else {
            const Operation& operation = OperationFor(line[0]);
            host.Send(operation.object, operation.operation, line.substr(1));
        }
        host.Frame(1.0f / 30.0f);
        host.Inspect("capture");
    }
    host.InspectEverything();
    return 0;
}
