#pragma once

#include <cstdint>

namespace orrin::bench {

// Counts heap allocations made through operator new in this binary (the benchmark executable
// replaces the global operator new to count). Read the count around the code under test.
uint64_t AllocationCount();

}  // namespace orrin::bench
