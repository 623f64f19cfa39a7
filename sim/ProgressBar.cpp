#include "sim/ProgressBar.h"

namespace orrin::sim {

void ProgressBar::Show(size_t done, size_t total, const std::string& doing) {
    const size_t filled = total == 0 ? kWidth : done * kWidth / total;
    out_ << "\r\x1b[K[" << std::string(filled, '#') << std::string(kWidth - filled, '-') << "] "
         << done << "/" << total << " " << doing << std::flush;
    shown_ = true;
}

void ProgressBar::Clear() {
    if (shown_) {
        out_ << "\r\x1b[K" << std::flush;
        shown_ = false;
    }
}

}  // namespace orrin::sim
