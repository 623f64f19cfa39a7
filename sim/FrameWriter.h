#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orrin/orrin.h"
#include "orrin_render/FrameRenderer.h"
#include "orrin_render/MeshStore.h"
#include "sim/CameraBackground.h"
#include "sim/FrameOptions.h"
#include "sim/ModuleView.h"
#include "sim/Room.h"
#include "sim/Simulation.h"

namespace orrin::sim {

// The pictures of a capture, as the phone would show them. After each frame it takes the
// module's render list the way a host does (meshes kept by id from the frame that sends them)
// and writes "frame-NNNNNN.png" (the frames run) every `every` frames, at each step change and
// after each press the module took. "index.tsv" lists the pictures with the step and why each
// was taken, so a script can pick one. The debug read-outs ("LogText", "DebugLabel") are left
// out, as a host leaves them out.
class FrameWriter {
public:
    FrameWriter(FrameOptions options, const Room& room);

    static bool ParseBackground(std::string_view text, FramesBackground& background) {
        return ParseFramesBackground(text, background);
    }

    // Makes the directory and proves a file can be written in it; false with the reason.
    bool Open(std::string& error);
    void AfterFrame(orrin_module* module, const SimFrame& frame);
    // Writes the index; false with the reason when it, or a picture, could not be written.
    bool Close(std::string& error);

    int written() const { return written_; }
    // What the renderer found wrong in a list (an item skipped, say), one line each.
    const std::vector<std::string>& faults() const { return faults_; }

    static constexpr const char* kIndexName = "index.tsv";

private:
    // The step the module is in: the capture's state, or the open scene outside the capture.
    std::string Step(orrin_module* module);
    std::string Why(const SimFrame& frame, const std::string& step) const;
    bool Write(const orrin_render_list& list, const std::string& name);
    const render::Background& BackgroundFor(const orrin_render_list& list);

    FrameOptions options_;
    CameraBackground room_;
    render::Background plain_;
    render::FrameRenderer renderer_;
    render::MeshStore meshes_;
    ModuleView view_;
    std::optional<std::string> lastStep_;
    int lastPresses_ = 0;
    int written_ = 0;
    std::string index_;
    std::string failure_;
    std::vector<std::string> faults_;
};

}  // namespace orrin::sim
