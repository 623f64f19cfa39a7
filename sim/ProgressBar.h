#pragma once

#include <cstddef>
#include <ostream>
#include <string>

namespace orrin::sim {

// A progress bar rewritten in place on a terminal:
//   [##########----------] 12/24 default, seed 3, noise none
class ProgressBar {
public:
    explicit ProgressBar(std::ostream& out) : out_(out) {}

    void Show(size_t done, size_t total, const std::string& doing);
    void Clear();

    static constexpr size_t kWidth = 20;

private:
    std::ostream& out_;
    bool shown_ = false;
};

}  // namespace orrin::sim
