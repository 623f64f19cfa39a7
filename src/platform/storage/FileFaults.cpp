#include "platform/storage/FileFaults.h"

#include "platform/runtime/Player.h"

namespace orrin::platform {

const char* FileFaults::Name(Step step) {
    switch (step) {
        case Step::Open:
            return "open";
        case Step::Write:
            return "write";
        case Step::Sync:
            return "fsync";
        case Step::Rename:
            return "rename";
    }
    return "?";
}

FileFaults& FileFaults::Of(Player& player) {
    return player.Statics<FileFaults>();
}

void FileFaults::FailNth(Step step, std::uint64_t n) {
    Disarm();
    for (auto& count : counts_) {
        count.store(0);
    }
    failAt_[Index(step)].store(n);
}

void FileFaults::Disarm() {
    for (auto& at : failAt_) {
        at.store(0);
    }
}

bool FileFaults::Fails(Step step) {
    const std::uint64_t reached = counts_[Index(step)].fetch_add(1) + 1;
    return reached == failAt_[Index(step)].load();
}

}  // namespace orrin::platform
