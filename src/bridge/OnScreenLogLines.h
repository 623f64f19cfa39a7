#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>

namespace orrin {

// The lines of the on-screen log. Every line gets the next absolute index, as if all were kept,
// but only the newest ones stay in memory: at least as many as the display can show, within a
// cap on lines and on bytes. A capture sends corner reports of tens of kilobytes every two
// seconds, and keeping all of them would grow without bound on a phone.
//
// Thread-safe: lines may be appended from any thread.
class OnScreenLogLines {
public:
    static constexpr size_t kMaxStoredLines = 1000;
    static constexpr size_t kMaxStoredBytes = 1024 * 1024;

    void Append(std::string_view line);
    // Takes the line's buffer: long lines (whole host messages) are not copied again.
    void Append(std::string&& line);
    void Append(const char* line) { Append(std::string_view(line)); }
    // Lines ever appended.
    uint64_t totalCount() const;
    size_t storedCount() const;
    size_t storedBytes() const;
    // Formats the newest `visibleCount` lines (fewer when fewer are kept) as "NNN> text\n" each,
    // with the absolute index padded to at least three digits. Returns the line count seen.
    uint64_t FormatNewest(int visibleCount, std::string& out) const;
    // Keeps at least this many lines, bytes permitting (the display's visible count).
    void SetMinimumKept(size_t count);

private:
    void TrimLocked();

    mutable std::mutex mutex_;
    std::deque<std::string> lines_;
    uint64_t total_ = 0;
    size_t bytes_ = 0;
    size_t minimumKept_ = 40;
};

}  // namespace orrin
