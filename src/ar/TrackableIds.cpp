#include "ar/TrackableIds.h"

#include "platform/runtime/Player.h"

namespace orrin::ar {

namespace {

// Marks the identifiers made here ("ORRIN" in ASCII), so that they are easy to tell from the
// host's in a log.
constexpr uint64_t kLocalHigh = 0x4F5252494E000000ull;

struct LocalIdCounter {
    uint64_t next = 1;
};

void AppendHex(std::string& out, uint64_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (int shift = 60; shift >= 0; shift -= 4) {
        out.push_back(kDigits[(value >> shift) & 0xF]);
    }
}

}  // namespace

std::string TrackableIds::ToString(TrackableId id) {
    std::string text;
    text.reserve(33);
    AppendHex(text, id.high);
    text.push_back('-');
    AppendHex(text, id.low);
    return text;
}

TrackableId TrackableIds::NewLocal() {
    LocalIdCounter& counter = platform::Player::Current().Statics<LocalIdCounter>();
    return TrackableId{kLocalHigh, counter.next++};
}

}  // namespace orrin::ar
