#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "orrin/orrin.h"
#include "sim/FrameOptions.h"
#include "sim/Room.h"
#include "sim/Simulation.h"

namespace orrin::sim {

// The picture writer of a build without the reference renderer (configured with
// ORRIN_BUILD_RENDERER=OFF, as the cross build for aarch64 is: its sysroot has no Cairo). The
// arguments are still checked; opening refuses, so --frames is one error line and exit 2.
class FrameWriter {
public:
    FrameWriter(FrameOptions, const Room&) {}

    static bool ParseBackground(std::string_view text, FramesBackground& background) {
        return ParseFramesBackground(text, background);
    }
    bool Open(std::string& error) {
        error = "needs the reference renderer, which this build leaves out";
        return false;
    }
    void AfterFrame(orrin_module*, const SimFrame&) {}
    bool Close(std::string&) { return true; }
    int written() const { return 0; }
    const std::vector<std::string>& faults() const { return faults_; }

private:
    std::vector<std::string> faults_;
};

}  // namespace orrin::sim
