#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace orrin::platform {

class Player;

// Makes one chosen step of the engine's file writes fail, so tests can prove what a failing disk
// does to each writer. Nothing fails until a test asks for it; a running module never does.
//
// The steps of one atomic write, counted over every file the engine writes: creating the
// temporary, each write call into it, flushing it to the device, and renaming it over the final
// name. The worker thread runs the writes while the main thread arms the seam, so every member
// is atomic.
class FileFaults {
public:
    enum class Step : std::uint8_t { Open, Write, Sync, Rename };
    static constexpr std::array<Step, 4> kSteps{Step::Open, Step::Write, Step::Sync, Step::Rename};
    static const char* Name(Step step);

    // The seam of this engine's writers, made on first use. A writer that hands its work to the
    // worker passes this along with the bytes.
    static FileFaults& Of(Player& player);

    // The nth `step` from now on fails (n counts from 1); the counts start again at zero.
    void FailNth(Step step, std::uint64_t n);
    // No step fails any more; the counts go on.
    void Disarm();
    // How many `step`s ran since the seam was made or last armed.
    std::uint64_t Count(Step step) const { return counts_[Index(step)].load(); }

    // Asked by the writer right before each step: true when this one must fail.
    bool Fails(Step step);

private:
    static std::size_t Index(Step step) { return static_cast<std::size_t>(step); }

    std::array<std::atomic<std::uint64_t>, kSteps.size()> counts_{};
    // The count at which each step fails; 0 for never.
    std::array<std::atomic<std::uint64_t>, kSteps.size()> failAt_{};
};

}  // namespace orrin::platform
