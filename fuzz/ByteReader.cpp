#include "ByteReader.h"

#include <cstring>

namespace orrin::fuzz {

uint8_t ByteReader::U8() {
    return empty() ? 0 : data_[position_++];
}

int16_t ByteReader::I16() {
    const auto low = static_cast<uint16_t>(U8());
    const auto high = static_cast<uint16_t>(U8());
    return static_cast<int16_t>(static_cast<uint16_t>(low | (high << 8)));
}

int32_t ByteReader::I32() {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        value |= static_cast<uint32_t>(U8()) << (8 * i);
    }
    return static_cast<int32_t>(value);
}

uint64_t ByteReader::U64() {
    uint64_t value = 0;
    for (int i = 0; i < 8; ++i) {
        value |= static_cast<uint64_t>(U8()) << (8 * i);
    }
    return value;
}

float ByteReader::RawFloat() {
    const auto bits = static_cast<uint32_t>(I32());
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

float ByteReader::Between(float low, float high) {
    return low + (high - low) * static_cast<float>(U8()) / 255.0f;
}

std::string ByteReader::Line() {
    std::string line;
    while (!empty()) {
        const char c = static_cast<char>(data_[position_++]);
        if (c == '\n') {
            break;
        }
        line.push_back(c);
    }
    return line;
}

}  // namespace orrin::fuzz
