#pragma once

// The simulator's picture writer: the real one when the reference renderer is built, else one
// that refuses --frames.
#if ORRIN_SIM_HAS_FRAMES
#include "sim/FrameWriter.h"
#else
#include "sim/FrameWriterUnavailable.h"
#endif
