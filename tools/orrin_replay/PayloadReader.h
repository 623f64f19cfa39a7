#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orrin::replay {

// Reads one record's payload field by field. A read past its end leaves zeros and marks the
// reader failed, so a caller decodes a whole call and checks once.
class PayloadReader {
public:
    explicit PayloadReader(std::string_view payload) : payload_(payload) {}

    std::uint8_t U8();
    std::uint32_t U32();
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    std::uint64_t U64();
    float F32();
    bool Flag() { return U8() != 0; }
    // A text with its presence flag: empty optional for a NULL.
    std::optional<std::string> Text();
    // `size` bytes, or an empty view (and failed) when fewer are left.
    std::string_view Bytes(std::size_t size);

    bool failed() const { return !ok_; }
    // Every field read fitted and nothing is left over.
    bool Whole() const { return ok_ && at_ == payload_.size(); }

private:
    std::string_view payload_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

}  // namespace orrin::replay
