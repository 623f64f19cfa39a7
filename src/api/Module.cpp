#include "api/Module.h"

#include "api/RecordFileWriter.h"
#include "platform/runtime/Random.h"
#include "scenes/SceneCatalog.h"

namespace orrin::api {

Module::Module(platform::PlayerSettings settings, const orrin_host* host,
               std::optional<std::uint64_t> randomSeed)
    : host_(host) {
    host_.SetBusyFlag(&busy_);
    player_ = std::make_unique<platform::Player>(std::move(settings), host_);
    Entry entry(*this);
    // Before any scene exists, so even the first identifier comes from the seed.
    if (randomSeed) {
        platform::Random::Seed(*randomSeed);
    }
    SceneCatalog::RegisterAll(*player_);
    player_->LoadScene(SceneCatalog::kBootstrap);
}

void Module::StartRecording(const orrin_options& options, const orrin_host* host) {
    if (options.record_path == nullptr) {
        return;
    }
    recorder_ = std::make_unique<SessionRecorder>(
        std::make_unique<RecordFileWriter>(&platform::FileFaults::Of(*player_)),
        [this](std::string_view line) { player_->LogError(line); });
    recorder_->Start(options.record_path, options, host);
}

// The record ends first, while its error line still has a log to go to; then the player (it
// finishes pending writes and may still log through the host).
Module::~Module() {
    if (SessionRecorder* recording = recorder()) {
        recording->Finish();
    }
    player_.reset();
}

Module::Entry::Entry(Module& module) : module_(module), scope_(module.player()) {}

Module::Entry::~Entry() {
    module_.player().CollectGarbage();
}

}  // namespace orrin::api
