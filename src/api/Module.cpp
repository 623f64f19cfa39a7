#include "api/Module.h"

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

// The player goes first (it finishes pending writes and may still log through the host).
Module::~Module() {
    player_.reset();
}

Module::Entry::Entry(Module& module) : module_(module), scope_(module.player()) {}

Module::Entry::~Entry() {
    module_.player().CollectGarbage();
}

}  // namespace orrin::api
