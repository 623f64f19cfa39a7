#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace orrin::fuzz {

// Reads a fuzz input from the front. Past the end every read gives zero (or an empty line), so
// a target never has to check for a short input before it asks for the next value.
class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool empty() const { return position_ >= size_; }

    uint8_t U8();
    int8_t I8() { return static_cast<int8_t>(U8()); }
    int16_t I16();
    int32_t I32();
    uint64_t U64();
    // Four bytes as they are: NaN, infinities and denormals come as often as any other value.
    float RawFloat();
    // A value in [low, high] from one byte, for targets that must stay in plausible ranges.
    float Between(float low, float high);
    // The bytes up to the next line break (which is consumed) or the end.
    std::string Line();

private:
    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
};

}  // namespace orrin::fuzz
