/*
 * Writes one image as a PNG into a byte vector through libpng's callbacks. Encode picks colour
 * type and bit depth, checks the image, builds a table of row pointers and creates the libpng
 * structs; WriteRows then drives the library, which hands finished bytes to AppendToVector. An
 * error goes through KeepError, which saves the message and jumps back into WriteRows, so Encode
 * can free the structs, log the message and drop the partial output.
 */
#include "platform/image/PngEncoder.h"

#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstddef>
#include <cstring>
#include <string>

#include "platform/image/ImageChecks.h"

namespace orrin::platform {
namespace {

// libpng reports errors by longjmp. Everything it can jump out of — the functions below and the
// library's own frames — holds only trivially destructible locals, so the jump skips no
// destructor; the vectors live in Encode, outside the jump.
struct WriteState {
    std::vector<uint8_t>* bytes = nullptr;
    // Zero-filled, and KeepError copies at most 199 characters, so the text stays terminated; an
    // empty string means no error was reported.
    char error[200] = {};
};

// An exception must not travel through libpng's C frames, so a failed insert is caught here and
// turned into a libpng error.
void AppendToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* state = static_cast<WriteState*>(png_get_io_ptr(png));
    bool stored = true;
    try {
        state->bytes->insert(state->bytes->end(), data, data + length);
    } catch (...) {
        stored = false;
    }
    if (!stored) {
        png_error(png, "out of memory");  // outside the handler, so nothing is left to unwind
    }
}

void FlushNothing(png_structp) {}

// libpng requires its error handler not to return, hence the jump at the end.
void KeepError(png_structp png, png_const_charp message) {
    auto* state = static_cast<WriteState*>(png_get_error_ptr(png));
    std::strncpy(state->error, message != nullptr ? message : "unknown error",
                 sizeof state->error - 1);
    png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

bool WriteRows(png_structp png, png_infop info, WriteState* state, const ImageView& image,
               int colorType, int bitDepth, png_bytepp rows) {
    // Has to come before the libpng calls below: an error in one of them resumes here with a
    // nonzero value. The jump is valid only while this function is still running, so those calls
    // cannot move out to the caller.
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_set_write_fn(png, state, AppendToVector, FlushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), bitDepth, colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    // Set after the header is written and before the rows, because it transforms row data; 8-bit
    // samples have no byte order to swap.
    if (bitDepth == 16 && std::endian::native == std::endian::little) {
        png_set_swap(png);  // PNG samples are big-endian; ours are native uint16_t
    }
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

std::vector<uint8_t> PngEncoder::Encode(const ImageView& image, RowOrder order) {
    int colorType = PNG_COLOR_TYPE_GRAY;
    int bitDepth = 8;
    switch (image.format) {
        case PixelFormat::RGB24:
            colorType = PNG_COLOR_TYPE_RGB;
            break;
        case PixelFormat::RGBA32:
            colorType = PNG_COLOR_TYPE_RGB_ALPHA;
            break;
        case PixelFormat::R8:
            break;
        case PixelFormat::R16:
            bitDepth = 16;
            break;
        default:
            LogImageError(std::string("EncodeToPNG: ") + PixelFormatName(image.format) +
                          " images cannot be written as PNG");
            return {};
    }
    if (!CheckSinglePlaneImage(image, "EncodeToPNG")) {
        return {};
    }

    // libpng only reads the rows; its interface just is not const.
    std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
    for (int i = 0; i < image.height; ++i) {
        // The file's rows follow this table, so a flip needs no pixel copy: with height 4 and
        // BottomFirst, entries 0 to 3 point at rows 3, 2, 1, 0.
        const int row = order == RowOrder::BottomFirst ? image.height - 1 - i : i;
        rows[static_cast<std::size_t>(i)] = const_cast<png_bytep>(
            image.planes[0] + static_cast<std::ptrdiff_t>(row) * image.strides[0]);
    }

    std::vector<uint8_t> bytes;
    WriteState state;
    state.bytes = &bytes;
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, KeepError, IgnoreWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    const bool written =
        info != nullptr && WriteRows(png, info, &state, image, colorType, bitDepth, rows.data());
    // Runs on success and failure alike, since the jump ends inside WriteRows and control still
    // comes back here.
    png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    if (!written) {
        LogImageError(std::string("EncodeToPNG: ") +
                      (state.error[0] != '\0' ? state.error : "libpng could not start"));
        return {};
    }
    return bytes;
}

}  // namespace orrin::platform
