#include "sim/FrameWriter.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "sim/OutputFile.h"

namespace orrin::sim {

namespace fs = std::filesystem;

FrameWriter::FrameWriter(FrameOptions options, const Room& room)
    : options_(std::move(options)),
      room_(room),
      renderer_(options_.spritesDir, [this](const std::string& line) { faults_.push_back(line); }) {
    renderer_.SetHiddenNames({"LogText", "DebugLabel"});
    renderer_.SetScale(options_.scale);
}

bool FrameWriter::Open(std::string& error) {
    std::error_code code;
    fs::create_directories(options_.dir, code);
    const fs::path probe = fs::path(options_.dir) / ".orrin-sim-probe";
    bool writable = !code && std::ofstream(probe).good();
    fs::remove(probe, code);
    if (!writable) {
        error = options_.dir + ": cannot write pictures there";
        return false;
    }
    return true;
}

void FrameWriter::AfterFrame(orrin_module* module, const SimFrame& frame) {
    const orrin_render_list* list = nullptr;
    if (orrin_render(module, &list) != ORRIN_OK || list == nullptr) {
        return;
    }
    meshes_.Take(*list);
    if (list->screen_width <= 0 || list->screen_height <= 0) {
        // Nothing on the screen yet: what would have been drawn waits for the first frame
        // that has one.
        return;
    }
    const std::string step = Step(module);
    const std::string why = Why(frame, step);
    lastStep_ = step;
    lastPresses_ = frame.presses;
    if (why.empty() || !failure_.empty()) {
        return;
    }
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06lld.png", static_cast<long long>(frame.frame));
    if (Write(*list, name)) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.3f", frame.simulatedSeconds);
        index_ += std::string(name) + '\t' + std::to_string(frame.frame) + '\t' + seconds + '\t' +
                  step + '\t' + why + '\n';
        ++written_;
    }
}

bool FrameWriter::Close(std::string& error) {
    if (!failure_.empty()) {
        error = failure_;
        return false;
    }
    const std::string header = "file\tframe\tseconds\tstep\twhy\n";
    return OutputFile::Write((fs::path(options_.dir) / kIndexName).string(), header + index_,
                             error);
}

std::string FrameWriter::Step(orrin_module* module) {
    if (view_.Refresh(module) && view_.capture().present) {
        return view_.capture().state;
    }
    return "scene " + std::to_string(ModuleView::SceneIndex(module));
}

// Empty when the frame is not one to draw; otherwise each reason, joined by commas.
std::string FrameWriter::Why(const SimFrame& frame, const std::string& step) const {
    std::string why;
    auto add = [&why](const std::string& reason) { why += (why.empty() ? "" : ",") + reason; };
    if (frame.frame % options_.every == 0) {
        add("every");
    }
    if (!lastStep_ || *lastStep_ != step) {
        add("step");
    }
    if (frame.presses != lastPresses_) {
        add("press " + std::string(frame.lastPressed));
    }
    return why;
}

// Drawn under a temporary name and renamed, so a reader never finds half a picture.
bool FrameWriter::Write(const orrin_render_list& list, const std::string& name) {
    const fs::path path = fs::path(options_.dir) / name;
    const fs::path partial = fs::path(options_.dir) / (name + ".part");
    const size_t faultsBefore = faults_.size();
    if (!renderer_.WritePng(list, meshes_, BackgroundFor(list), partial.string())) {
        // The renderer said why in its last line.
        failure_ = faults_.size() > faultsBefore ? faults_.back() : "cannot write " + name;
        faults_.resize(faultsBefore);
        return false;
    }
    std::error_code code;
    fs::rename(partial, path, code);
    if (code) {
        failure_ = path.string() + ": " + code.message();
        return false;
    }
    return true;
}

const render::Background& FrameWriter::BackgroundFor(const orrin_render_list& list) {
    if (options_.background == FramesBackground::Room) {
        for (int32_t i = 0; i < list.camera_count; ++i) {
            if (list.cameras[i].has_background) {
                return room_.From(CameraBackground::EyeOf(list.cameras[i].view));
            }
        }
    }
    return plain_;
}

}  // namespace orrin::sim
