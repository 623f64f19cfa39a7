/*
 * Stores log lines in a queue guarded by one mutex, beside a running total that keeps the
 * numbering right after old lines are dropped. Appending or changing the minimum trims the queue
 * at once from the oldest end. Formatting runs under the same lock, so the text and the returned
 * total belong together.
 */
#include "bridge/OnScreenLogLines.h"

#include <algorithm>
#include <charconv>

namespace orrin {

void OnScreenLogLines::Append(std::string_view line) {
    Append(std::string(line));
}

void OnScreenLogLines::Append(std::string&& line) {
    std::lock_guard lock(mutex_);
    bytes_ += line.size();
    lines_.push_back(std::move(line));
    ++total_;
    TrimLocked();
}

// The caller must hold the mutex, which one thread cannot lock twice. A minimum of 40 leaves the
// line cap at 1000; a minimum of 1500 raises it to 1500, but the byte cap still applies.
void OnScreenLogLines::TrimLocked() {
    const size_t lineCap = std::max(kMaxStoredLines, minimumKept_);
    // The newest line always stays, however long it is.
    while (lines_.size() > 1 && (lines_.size() > lineCap || bytes_ > kMaxStoredBytes)) {
        bytes_ -= lines_.front().size();
        lines_.pop_front();
    }
}

uint64_t OnScreenLogLines::totalCount() const {
    std::lock_guard lock(mutex_);
    return total_;
}

size_t OnScreenLogLines::storedCount() const {
    std::lock_guard lock(mutex_);
    return lines_.size();
}

size_t OnScreenLogLines::storedBytes() const {
    std::lock_guard lock(mutex_);
    return bytes_;
}

void OnScreenLogLines::SetMinimumKept(size_t count) {
    std::lock_guard lock(mutex_);
    minimumKept_ = count;
    TrimLocked();
}

uint64_t OnScreenLogLines::FormatNewest(int visibleCount, std::string& out) const {
    std::lock_guard lock(mutex_);
    out.clear();
    const size_t wanted = visibleCount > 0 ? static_cast<size_t>(visibleCount) : 0;
    const size_t shown = std::min(wanted, lines_.size());
    const size_t first = lines_.size() - shown;
    // The absolute index of the oldest stored line. With 1005 lines appended, 1000 stored and 40
    // wanted, this is 5 and first is 960, so the output runs from 965 to 1004.
    const uint64_t firstIndex = total_ - lines_.size();
    for (size_t i = first; i < lines_.size(); ++i) {
        char digits[24];
        auto [end, error] = std::to_chars(digits, digits + sizeof(digits), firstIndex + i);
        (void)error;
        const size_t length = static_cast<size_t>(end - digits);
        // Index 7 prints as 007, while 1004 has four digits and is left as it is.
        if (length < 3) {
            out.append(3 - length, '0');
        }
        out.append(digits, length);
        out.append("> ");
        out.append(lines_[i]);
        out.push_back('\n');
    }
    return total_;
}

}  // namespace orrin
