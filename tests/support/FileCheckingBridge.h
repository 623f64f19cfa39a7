#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/HostBridge.h"
#include "platform/host/HostValue.h"

namespace orrin::testing {

inline std::vector<uint8_t> ReadWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A host that records each call together with what the image file it announces held at that
// moment, so a test sees exactly what a host would read.
class FileCheckingBridge final : public platform::HostBridge {
public:
    struct Call {
        std::string method;
        std::vector<platform::HostValue> args;
        std::vector<uint8_t> fileAtCall;
    };

    explicit FileCheckingBridge(std::string dataDir) : dataDir_(std::move(dataDir)) {}

    void Call(std::string_view method, std::span<const platform::HostValue> args) override {
        const char* file = method == "sendTexture"                  ? "/ar_ai.tex"
                           : method == "sendCornerDetectionTexture" ? "/ar_ai_corners.tex"
                                                                    : "/ar_ai.jpg";
        calls.push_back(
            {std::string(method), {args.begin(), args.end()}, ReadWholeFile(dataDir_ + file)});
    }
    void Log(platform::LogLevel level, std::string_view line) override {
        if (level == platform::LogLevel::Error) {
            errors.emplace_back(line);
        }
    }
    void Vibrate(int64_t) override {}
    bool HasVibrator() const override { return false; }

    std::vector<struct Call> calls;
    std::vector<std::string> errors;

private:
    std::string dataDir_;
};

}  // namespace orrin::testing
