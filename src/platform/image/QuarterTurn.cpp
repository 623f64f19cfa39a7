#include "platform/image/QuarterTurn.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <tmmintrin.h>
#define ORRIN_SSSE3_KERNEL 1
#else
#define ORRIN_SSSE3_KERNEL 0
#endif

#if defined(__aarch64__)
#include <arm_neon.h>
#define ORRIN_NEON_KERNEL 1
#else
#define ORRIN_NEON_KERNEL 0
#endif

namespace orrin::platform {
namespace {

// ---------------------------------------------------------------------------------------------
// Geometry

// Both quarter turns as one: a clockwise turn of a view of the source into a view of the
// destination. Read from its last row up and written from its last row up, the clockwise turn
// is the counter-clockwise one, so the counter-clockwise views run with negative strides.
struct TurnViews {
    const uint8_t* source;             // row 0 of the source view
    std::ptrdiff_t sourceStride;       // bytes from one source view row to the next
    uint8_t* destination;              // row 0 of the destination view
    std::ptrdiff_t destinationStride;  // bytes from one destination view row to the next
    int width;                         // of the source
    int height;

    // Source view pixel (x, y) lands on destination view row x, column height - 1 - y.
    const uint8_t* SourcePixel(int x, int y) const {
        return source + static_cast<std::ptrdiff_t>(y) * sourceStride + 3 * x;
    }
    uint8_t* DestinationPixel(int row, int column) const {
        return destination + static_cast<std::ptrdiff_t>(row) * destinationStride + 3 * column;
    }
};

TurnViews ViewsFor(const uint8_t* source, int width, int height, uint8_t* destination,
                   bool clockwise) {
    const std::ptrdiff_t sourceStride = static_cast<std::ptrdiff_t>(width) * 3;
    const std::ptrdiff_t destinationStride = static_cast<std::ptrdiff_t>(height) * 3;
    if (clockwise) {
        return {source, sourceStride, destination, destinationStride, width, height};
    }
    return {source + (height - 1) * sourceStride,
            -sourceStride,
            destination + (width - 1) * destinationStride,
            -destinationStride,
            width,
            height};
}

// A kernel turns one block of Block::kColumns x Block::kRows source pixels. It is handed the
// source row that lands leftmost and the step to the row landing next to it, and the
// destination row of the block's first column and the step to the next column's row:
// pixel i of destination row k is pixel k of source row i.

// Tiles of 64 x 64 source pixels. A tile's source rows and its destination rows are then 192
// bytes, three whole cache lines, and the 12 KiB it reads and the 12 KiB it writes stay in a
// 32 KiB L1 data cache together while the tile is turned. In a photo each of those 128 rows
// lies on a page of its own, few enough for the TLB. Measured on 12 MP photos against square
// tiles of 16 to 128 pixels, flat and tall ones, and the 64 x 512 strips that filled L2.
constexpr int kTileSide = 64;

// Prefetches step by 64 bytes, the cache line of the processors the module runs on; a larger
// line only repeats a prefetch.
constexpr int kCacheLine = 64;

struct Tile {
    int x;
    int y;
    int width;  // zero past the last column of tiles
    int height;
};

Tile TileAt(int x, int y, int blockWidth, int blockHeight) {
    return {x, y, std::clamp(blockWidth - x, 0, kTileSide),
            std::clamp(blockHeight - y, 0, kTileSide)};
}

// The prefetch helpers are always inlined: GCC counts a prefetch as having no effect, so it
// drops every call to a function that does nothing else.
[[gnu::always_inline]] inline void PrefetchForRead(const uint8_t* bytes, int count) {
    for (int offset = 0; offset < count; offset += kCacheLine) {
        __builtin_prefetch(bytes + offset, 0);
    }
    __builtin_prefetch(bytes + count - 1, 0);
}

[[gnu::always_inline]] inline void PrefetchForWrite(uint8_t* bytes, int count) {
    for (int offset = 0; offset < count; offset += kCacheLine) {
        __builtin_prefetch(bytes + offset, 1);
    }
    __builtin_prefetch(bytes + count - 1, 1);
}

// Share `share` of `shares` of the next tile's memory: its source rows and the destination
// rows it fills. Spread over the column groups of the tile being turned, the loads arrive
// while the kernel works instead of all at once, and the next tile finds its lines in the
// cache: neither the source rows, a few hundred bytes each and pages apart, nor the
// destination rows form the long runs that the hardware prefetchers follow.
[[gnu::always_inline]] inline void PrefetchShare(const TurnViews views, const Tile& next, int share,
                                                 int shares) {
    if (next.width == 0 || next.height == 0) {
        return;
    }
    const int rowEnd = next.height * (share + 1) / shares;
    for (int row = next.height * share / shares; row < rowEnd; ++row) {
        PrefetchForRead(views.SourcePixel(next.x, next.y + row), next.width * 3);
    }
    const int firstColumn = views.height - next.y - next.height;
    const int xEnd = next.width * (share + 1) / shares;
    for (int x = next.width * share / shares; x < xEnd; ++x) {
        PrefetchForWrite(views.DestinationPixel(next.x + x, firstColumn), next.height * 3);
    }
}

// One tile, a group of block columns at a time, each walked from its bottom block up so that
// the destination rows fill front to back. The views come by value: held in registers, they
// need no reloading after each store through a byte pointer.
template <class Block>
void TurnTile(const TurnViews views, const Tile& tile, const Tile& next, const Block& block) {
    const std::ptrdiff_t sourceStep = -views.sourceStride;
    const std::ptrdiff_t sourceBlockStep = Block::kRows * sourceStep;
    const int groups = tile.width / Block::kColumns;
    const int blocks = tile.height / Block::kRows;
    for (int group = 0; group < groups; ++group) {
        PrefetchShare(views, next, group, groups);
        const int x = tile.x + group * Block::kColumns;
        const uint8_t* source = views.SourcePixel(x, tile.y + tile.height - 1);
        uint8_t* destination = views.DestinationPixel(x, views.height - tile.y - tile.height);
        for (int i = 0; i < blocks; ++i) {
            block(source, sourceStep, destination, views.destinationStride);
            source += sourceBlockStep;
            destination += 3 * Block::kRows;
        }
    }
}

// Every whole block, tile by tile: the columns of tiles left to right, each from its bottom
// tile up, prefetching the tile that comes next.
template <class Block>
void TurnTiles(const TurnViews views, const Block& block) {
    const int blockWidth = views.width - views.width % Block::kColumns;
    const int blockHeight = views.height - views.height % Block::kRows;
    if (blockWidth == 0 || blockHeight == 0) {
        return;
    }
    const int bottomY = (blockHeight - 1) / kTileSide * kTileSide;
    for (int x = 0; x < blockWidth; x += kTileSide) {
        for (int y = bottomY; y >= 0; y -= kTileSide) {
            const Tile next = y > 0 ? TileAt(x, y - kTileSide, blockWidth, blockHeight)
                                    : TileAt(x + kTileSide, bottomY, blockWidth, blockHeight);
            TurnTile(views, TileAt(x, y, blockWidth, blockHeight), next, block);
        }
    }
}

// The pixels outside the whole blocks, one at a time: the right-hand columns that do not fill
// a block and, below the last whole row of blocks, the rest of the rows.
void TurnEdgePixels(const TurnViews views, int blockColumns, int blockRows) {
    const int blockWidth = views.width - views.width % blockColumns;
    const int blockHeight = views.height - views.height % blockRows;
    for (int x = 0; x < views.width; ++x) {
        const int firstY = x < blockWidth ? blockHeight : 0;
        for (int y = views.height - 1; y >= firstY; --y) {
            std::memcpy(views.DestinationPixel(x, views.height - 1 - y), views.SourcePixel(x, y),
                        3);
        }
    }
}

template <class Block>
void TurnWith(const TurnViews views, const Block& block) {
    TurnTiles(views, block);
    TurnEdgePixels(views, Block::kColumns, Block::kRows);
}

// ---------------------------------------------------------------------------------------------
// Kernels

uint32_t LoadLittleEndian32(const uint8_t* bytes) {
    uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    if constexpr (std::endian::native == std::endian::big) {
        word = __builtin_bswap32(word);
    }
    return word;
}

void StoreLittleEndian64(uint8_t* bytes, uint64_t word) {
    if constexpr (std::endian::native == std::endian::big) {
        word = __builtin_bswap64(word);
    }
    std::memcpy(bytes, &word, sizeof word);
}

// 4 columns by 8 rows, moved as words: each source row's four pixels come in as three 32-bit
// words, and each destination row's eight pixels go out as three 64-bit words.
struct PortableBlock {
    static constexpr int kColumns = 4;
    static constexpr int kRows = 8;

    void operator()(const uint8_t* source, std::ptrdiff_t sourceStep, uint8_t* destination,
                    std::ptrdiff_t destinationStep) const {
        uint64_t pixels[kRows][kColumns];
        for (int i = 0; i < kRows; ++i) {
            const uint8_t* row = source + i * sourceStep;
            const uint32_t a = LoadLittleEndian32(row);
            const uint32_t b = LoadLittleEndian32(row + 4);
            const uint32_t c = LoadLittleEndian32(row + 8);
            pixels[i][0] = a & 0xFFFFFF;
            pixels[i][1] = (a >> 24) | (b & 0xFFFF) << 8;
            pixels[i][2] = (b >> 16) | (c & 0xFF) << 16;
            pixels[i][3] = c >> 8;
        }
        for (int k = 0; k < kColumns; ++k) {
            const auto p = [&](int i) { return pixels[i][k]; };
            uint8_t* row = destination + k * destinationStep;
            StoreLittleEndian64(row, p(0) | p(1) << 24 | p(2) << 48);
            StoreLittleEndian64(row + 8, p(2) >> 16 | p(3) << 8 | p(4) << 32 | p(5) << 56);
            StoreLittleEndian64(row + 16, p(5) >> 8 | p(6) << 16 | p(7) << 40);
        }
    }
};

void TurnWithPortable(const TurnViews& views) {
    TurnWith(views, PortableBlock{});
}

#if ORRIN_SSSE3_KERNEL
// 4 columns by 8 rows. Each source row's four pixels are spread one per 32-bit lane (PSHUFB),
// four rows at a time are transposed as a 4 x 4 matrix of lanes, and each destination row's
// eight pixels are packed back into 24 bytes. A row is read as 16 bytes for its 12, so the
// block whose last row ends the source takes the portable kernel instead.
struct Ssse3Block {
    static constexpr int kColumns = 4;
    static constexpr int kRows = 8;
    const uint8_t* sourceEnd;

    __attribute__((target("ssse3"))) void operator()(const uint8_t* source,
                                                     std::ptrdiff_t sourceStep,
                                                     uint8_t* destination,
                                                     std::ptrdiff_t destinationStep) const {
        const uint8_t* highest = sourceStep < 0 ? source : source + (kRows - 1) * sourceStep;
        if (sourceEnd - highest < 16) [[unlikely]] {
            PortableBlock{}(source, sourceStep, destination, destinationStep);
            return;
        }
        const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
        // columns[half][k]: pixel k of rows 4 * half to 4 * half + 3, one per lane.
        __m128i columns[2][kColumns];
        for (int half = 0; half < 2; ++half) {
            __m128i rows[4];
            for (int i = 0; i < 4; ++i) {
                const uint8_t* row = source + (4 * half + i) * sourceStep;
                rows[i] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row)),
                                           spread);
            }
            const __m128i low01 = _mm_unpacklo_epi32(rows[0], rows[1]);
            const __m128i high01 = _mm_unpackhi_epi32(rows[0], rows[1]);
            const __m128i low23 = _mm_unpacklo_epi32(rows[2], rows[3]);
            const __m128i high23 = _mm_unpackhi_epi32(rows[2], rows[3]);
            columns[half][0] = _mm_unpacklo_epi64(low01, low23);
            columns[half][1] = _mm_unpackhi_epi64(low01, low23);
            columns[half][2] = _mm_unpacklo_epi64(high01, high23);
            columns[half][3] = _mm_unpackhi_epi64(high01, high23);
        }
        // A destination row: the 12 bytes of the upper half's lanes, then the 12 of the lower
        // half's, stored as 16 bytes and 8.
        const __m128i upperPacked =
            _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
        const __m128i lowerHead =
            _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 1, 2, 4);
        const __m128i lowerTail =
            _mm_setr_epi8(5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1, -1, -1, -1, -1);
        for (int k = 0; k < kColumns; ++k) {
            uint8_t* row = destination + k * destinationStep;
            const __m128i head = _mm_or_si128(_mm_shuffle_epi8(columns[0][k], upperPacked),
                                              _mm_shuffle_epi8(columns[1][k], lowerHead));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row), head);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(row + 16),
                             _mm_shuffle_epi8(columns[1][k], lowerTail));
        }
    }
};

// Flattened so that the tile walk, compiled for the baseline, is inlined here together with the
// kernel and runs with SSSE3 enabled.
__attribute__((target("ssse3"), flatten)) void TurnWithSsse3(const TurnViews& views,
                                                             const uint8_t* sourceEnd) {
    TurnWith(views, Ssse3Block{sourceEnd});
}

bool ProcessorHasSsse3() {
    static const bool supported = __builtin_cpu_supports("ssse3");
    return supported;
}
#endif

#if ORRIN_NEON_KERNEL
// Transposes two 8 x 8 byte matrices at once: the low halves of rows[0..7] hold one, the high
// halves the other. Three rounds of TRN swap ever larger pieces (bytes, pairs, quads) across
// the diagonal; they never cross the middle of a register.
inline void TransposeBytes8x8Pairs(uint8x16_t rows[8]) {
    const uint8x16x2_t b01 = vtrnq_u8(rows[0], rows[1]);
    const uint8x16x2_t b23 = vtrnq_u8(rows[2], rows[3]);
    const uint8x16x2_t b45 = vtrnq_u8(rows[4], rows[5]);
    const uint8x16x2_t b67 = vtrnq_u8(rows[6], rows[7]);
    const auto pairs = [](uint8x16_t a, uint8x16_t b) {
        return vtrnq_u16(vreinterpretq_u16_u8(a), vreinterpretq_u16_u8(b));
    };
    const uint16x8x2_t h02 = pairs(b01.val[0], b23.val[0]);
    const uint16x8x2_t h13 = pairs(b01.val[1], b23.val[1]);
    const uint16x8x2_t h46 = pairs(b45.val[0], b67.val[0]);
    const uint16x8x2_t h57 = pairs(b45.val[1], b67.val[1]);
    const auto quads = [](uint16x8_t a, uint16x8_t b) {
        return vtrnq_u32(vreinterpretq_u32_u16(a), vreinterpretq_u32_u16(b));
    };
    const uint32x4x2_t w04 = quads(h02.val[0], h46.val[0]);
    const uint32x4x2_t w15 = quads(h13.val[0], h57.val[0]);
    const uint32x4x2_t w26 = quads(h02.val[1], h46.val[1]);
    const uint32x4x2_t w37 = quads(h13.val[1], h57.val[1]);
    rows[0] = vreinterpretq_u8_u32(w04.val[0]);
    rows[1] = vreinterpretq_u8_u32(w15.val[0]);
    rows[2] = vreinterpretq_u8_u32(w26.val[0]);
    rows[3] = vreinterpretq_u8_u32(w37.val[0]);
    rows[4] = vreinterpretq_u8_u32(w04.val[1]);
    rows[5] = vreinterpretq_u8_u32(w15.val[1]);
    rows[6] = vreinterpretq_u8_u32(w26.val[1]);
    rows[7] = vreinterpretq_u8_u32(w37.val[1]);
}

// 16 columns by 8 rows. LD3 splits each source row's 16 pixels into red, green and blue
// registers; each colour is transposed as two 8 x 8 byte matrices, and ST3 interleaves eight
// pixels back into each of the 16 destination rows: columns 0 to 7 from the low halves, 8 to
// 15 from the high ones. Reads and writes exactly the block's bytes.
struct NeonBlock {
    static constexpr int kColumns = 16;
    static constexpr int kRows = 8;

    void operator()(const uint8_t* source, std::ptrdiff_t sourceStep, uint8_t* destination,
                    std::ptrdiff_t destinationStep) const {
        uint8x16_t planes[3][kRows];
        for (int i = 0; i < kRows; ++i) {
            const uint8x16x3_t row = vld3q_u8(source + i * sourceStep);
            for (int c = 0; c < 3; ++c) {
                planes[c][i] = row.val[c];
            }
        }
        for (auto& plane : planes) {
            TransposeBytes8x8Pairs(plane);
        }
        for (int k = 0; k < kRows; ++k) {
            const uint8x8x3_t left = {
                {vget_low_u8(planes[0][k]), vget_low_u8(planes[1][k]), vget_low_u8(planes[2][k])}};
            const uint8x8x3_t right = {{vget_high_u8(planes[0][k]), vget_high_u8(planes[1][k]),
                                        vget_high_u8(planes[2][k])}};
            vst3_u8(destination + k * destinationStep, left);
            vst3_u8(destination + (k + 8) * destinationStep, right);
        }
    }
};

__attribute__((flatten)) void TurnWithNeon(const TurnViews& views) {
    TurnWith(views, NeonBlock{});
}
#endif

}  // namespace

std::span<const QuarterTurnKernel> AvailableQuarterTurnKernels() {
#if ORRIN_SSSE3_KERNEL
    static constexpr QuarterTurnKernel kKernels[] = {QuarterTurnKernel::Portable,
                                                     QuarterTurnKernel::Ssse3};
    return std::span(kKernels).first(ProcessorHasSsse3() ? 2 : 1);
#elif ORRIN_NEON_KERNEL
    static constexpr QuarterTurnKernel kKernels[] = {QuarterTurnKernel::Portable,
                                                     QuarterTurnKernel::Neon};
    return kKernels;
#else
    static constexpr QuarterTurnKernel kKernels[] = {QuarterTurnKernel::Portable};
    return kKernels;
#endif
}

void TurnQuarter(const uint8_t* source, int width, int height, uint8_t* destination, bool clockwise,
                 QuarterTurnKernel kernel) {
    const TurnViews views = ViewsFor(source, width, height, destination, clockwise);
    switch (kernel) {
#if ORRIN_SSSE3_KERNEL
        case QuarterTurnKernel::Ssse3:
            TurnWithSsse3(views, source + static_cast<std::ptrdiff_t>(width) * height * 3);
            return;
#endif
#if ORRIN_NEON_KERNEL
        case QuarterTurnKernel::Neon:
            TurnWithNeon(views);
            return;
#endif
        default:
            TurnWithPortable(views);
            return;
    }
}

}  // namespace orrin::platform
