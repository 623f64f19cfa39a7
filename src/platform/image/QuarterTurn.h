#pragma once

#include <cstdint>
#include <span>

namespace orrin::platform {

// The ways a quarter turn of a packed RGB24 image can move its pixels. Every kernel writes the
// same bytes; they differ in speed and in the processors that can run them.
enum class QuarterTurnKernel {
    Portable,  // plain C++, for any processor
    Ssse3,     // x86 with SSSE3, checked at run time since the x86-64 baseline lacks it
    Neon,      // 64-bit ARM
};

// The kernels this build can run on this processor, the fastest last.
std::span<const QuarterTurnKernel> AvailableQuarterTurnKernels();

// Turns the packed RGB24 image `source`, width x height pixels (both positive), a quarter turn
// into `destination`, packed, height wide and width high, with `kernel`, one of the available
// ones. Reads exactly the width * height * 3 source bytes and writes exactly as many destination
// bytes; the buffers must not overlap. The caller checks sizes and overlap, as RotateRgb24 does.
void TurnQuarter(const uint8_t* source, int width, int height, uint8_t* destination, bool clockwise,
                 QuarterTurnKernel kernel);

}  // namespace orrin::platform
