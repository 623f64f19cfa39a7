#include "platform/image/QuarterTurn.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace orrin::platform {
namespace {

// Bytes that sit flush against an inaccessible page, after their end or before their start,
// so that touching one byte beyond them faults at once instead of passing unnoticed in the heap.
class GuardedBytes {
public:
    enum class Edge { End, Start };

    GuardedBytes(std::size_t count, Edge edge)
        : page_(static_cast<std::size_t>(sysconf(_SC_PAGESIZE))), count_(count) {
        const std::size_t dataBytes = (count + page_ - 1) / page_ * page_;
        mapped_ = dataBytes + 2 * page_;
        void* pages = mmap(nullptr, mapped_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pages == MAP_FAILED) {
            ADD_FAILURE() << "mmap failed";
            return;
        }
        base_ = static_cast<uint8_t*>(pages);
        if (mprotect(base_ + page_, dataBytes, PROT_READ | PROT_WRITE) != 0) {
            ADD_FAILURE() << "mprotect failed";
        }
        data_ = edge == Edge::End ? base_ + page_ + dataBytes - count : base_ + page_;
    }
    ~GuardedBytes() {
        if (base_ != nullptr) {
            munmap(base_, mapped_);
        }
    }
    GuardedBytes(const GuardedBytes&) = delete;
    GuardedBytes& operator=(const GuardedBytes&) = delete;

    uint8_t* data() const { return data_; }
    std::size_t size() const { return count_; }

private:
    std::size_t page_;
    std::size_t count_;
    std::size_t mapped_ = 0;
    uint8_t* base_ = nullptr;
    uint8_t* data_ = nullptr;
};

void FillWithNoise(uint8_t* bytes, std::size_t count, uint32_t seed) {
    for (std::size_t i = 0; i < count; ++i) {
        seed = seed * 1664525u + 1013904223u;
        bytes[i] = static_cast<uint8_t>(seed >> 24);
    }
}

const char* KernelName(QuarterTurnKernel kernel) {
    switch (kernel) {
        case QuarterTurnKernel::Portable:
            return "Portable";
        case QuarterTurnKernel::Ssse3:
            return "Ssse3";
        case QuarterTurnKernel::Neon:
            return "Neon";
    }
    return "Unknown";
}

TEST(QuarterTurnKernelsTest, TheProcessorsVectorKernelIsOffered) {
    const auto kernels = AvailableQuarterTurnKernels();
    ASSERT_FALSE(kernels.empty());
    EXPECT_EQ(kernels.front(), QuarterTurnKernel::Portable);
    const auto offered = [&](QuarterTurnKernel kernel) {
        return std::find(kernels.begin(), kernels.end(), kernel) != kernels.end();
    };
#if defined(__aarch64__)
    EXPECT_TRUE(offered(QuarterTurnKernel::Neon));
#elif defined(__x86_64__) || defined(__i386__)
    EXPECT_EQ(offered(QuarterTurnKernel::Ssse3), __builtin_cpu_supports("ssse3") != 0);
#endif
}

using Size = std::pair<int, int>;

class QuarterTurnTest : public ::testing::TestWithParam<std::tuple<QuarterTurnKernel, Size>> {};

std::vector<QuarterTurnKernel> KernelsToTest() {
    const auto kernels = AvailableQuarterTurnKernels();
    return {kernels.begin(), kernels.end()};
}

std::string CaseName(const ::testing::TestParamInfo<QuarterTurnTest::ParamType>& info) {
    const auto& [kernel, size] = info.param;
    return std::string(KernelName(kernel)) + "_" + std::to_string(size.first) + "x" +
           std::to_string(size.second);
}

// Blocks are 4 x 8 pixels (16 x 8 for NEON) and tiles 64 x 64. The sizes: single pixels, rows
// and columns with no whole block; a lone block whose last row ends the buffer, with a column
// more whose 15-byte rows make that row's 16-byte read the riskiest; a lone NEON block and one
// with a partial column and row around it; one whole tile and a tile off by one each way;
// several tiles each way, ending in partial tiles.
INSTANTIATE_TEST_SUITE_P(
    Kernels, QuarterTurnTest,
    ::testing::Combine(::testing::ValuesIn(KernelsToTest()),
                       ::testing::Values(Size{1, 1}, Size{1, 9}, Size{9, 1}, Size{4, 8}, Size{5, 8},
                                         Size{16, 8}, Size{17, 9}, Size{64, 64}, Size{65, 63},
                                         Size{63, 65}, Size{131, 200}, Size{200, 131})),
    CaseName);

TEST_P(QuarterTurnTest, EveryPixelLandsWhereTheTurnSaysWithinTheBuffers) {
    const auto [kernel, size] = GetParam();
    const auto [width, height] = size;
    const std::size_t bytes = static_cast<std::size_t>(width) * height * 3;
    for (const auto edge : {GuardedBytes::Edge::End, GuardedBytes::Edge::Start}) {
        for (const bool clockwise : {true, false}) {
            SCOPED_TRACE(std::string(clockwise ? "clockwise" : "counter-clockwise") +
                         (edge == GuardedBytes::Edge::End ? ", buffers end at a guard page"
                                                          : ", buffers start at a guard page"));
            const GuardedBytes source(bytes, edge);
            const GuardedBytes turned(bytes, edge);
            FillWithNoise(source.data(), bytes, static_cast<uint32_t>(width * 131 + height));
            TurnQuarter(source.data(), width, height, turned.data(), clockwise, kernel);
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const int row = clockwise ? x : width - 1 - x;
                    const int column = clockwise ? height - 1 - y : y;
                    const uint8_t* from =
                        source.data() + (static_cast<std::size_t>(y) * width + x) * 3;
                    const uint8_t* to =
                        turned.data() + (static_cast<std::size_t>(row) * height + column) * 3;
                    ASSERT_TRUE(std::equal(from, from + 3, to))
                        << "pixel (" << x << ", " << y << ")";
                }
            }
        }
    }
}

}  // namespace
}  // namespace orrin::platform
