#include "orrin_replay/PayloadReader.h"

#include <bit>

namespace orrin::replay {

std::uint8_t PayloadReader::U8() {
    const std::string_view byte = Bytes(1);
    return byte.empty() ? 0 : static_cast<std::uint8_t>(byte[0]);
}

std::uint32_t PayloadReader::U32() {
    const std::string_view bytes = Bytes(4);
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    }
    return value;
}

std::uint64_t PayloadReader::U64() {
    const std::uint64_t low = U32();
    const std::uint64_t high = U32();
    return low | (high << 32);
}

float PayloadReader::F32() {
    return std::bit_cast<float>(U32());
}

std::optional<std::string> PayloadReader::Text() {
    if (!Flag()) {
        return std::nullopt;
    }
    const std::uint32_t size = U32();
    return std::string(Bytes(size));
}

std::string_view PayloadReader::Bytes(std::size_t size) {
    if (!ok_ || payload_.size() - at_ < size) {
        ok_ = false;
        return {};
    }
    const std::string_view bytes = payload_.substr(at_, size);
    at_ += size;
    return bytes;
}

}  // namespace orrin::replay
