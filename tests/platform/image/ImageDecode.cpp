/*
 * Turns a whole JPEG or PNG held in memory into a packed pixel buffer, or nullopt when the
 * libraries report a failure. Both paths learn the size from the header before they allocate, then
 * decode straight into that buffer. The PNG path pulls its bytes through a cursor over the span
 * and leaves errors by a long jump, so its buffers belong to the caller of the function that can
 * be jumped out of.
 */
#include "platform/image/ImageDecode.h"

#include <png.h>
#include <turbojpeg.h>

#include <bit>
#include <cstring>

namespace orrin::testing {

// The index counts samples, not bytes: in an RGB image 5 wide, (2, 1) channel 1 is (5 + 2) * 3 + 1
// = 22, which is byte 44 at 16 bits. The caller keeps the coordinates inside the image.
int DecodedImage::Sample(int x, int y, int channel) const {
    const std::size_t index = (static_cast<std::size_t>(y) * width + x) * channels + channel;
    if (bitDepth == 16) {
        uint16_t value = 0;
        // Copying avoids reading a uint16_t through a pointer to bytes.
        std::memcpy(&value, pixels.data() + index * 2, 2);
        return value;
    }
    return pixels[index];
}

std::optional<DecodedImage> DecodeJpeg(std::span<const uint8_t> file, bool gray) {
    tjhandle handle = tjInitDecompress();
    if (handle == nullptr) {
        return std::nullopt;
    }
    DecodedImage image;
    int subsampling = 0;
    int colorspace = 0;
    bool ok = tjDecompressHeader3(handle, file.data(), static_cast<unsigned long>(file.size()),
                                  &image.width, &image.height, &subsampling, &colorspace) == 0;
    if (ok) {
        image.channels = gray ? 1 : 3;
        image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * image.channels);
        // A pitch of 0 tells TurboJPEG that rows follow each other without padding, which is how
        // the buffer was sized.
        ok = tjDecompress2(handle, file.data(), static_cast<unsigned long>(file.size()),
                           image.pixels.data(), image.width, 0, image.height,
                           gray ? TJPF_GRAY : TJPF_RGB, 0) == 0;
    }
    tjDestroy(handle);
    if (!ok) {
        return std::nullopt;
    }
    return image;
}

namespace {

struct ReadState {
    std::span<const uint8_t> file;
    std::size_t offset = 0;
};

void ReadFromSpan(png_structp png, png_bytep out, png_size_t length) {
    auto* state = static_cast<ReadState*>(png_get_io_ptr(png));
    // png_error does not return; it jumps back to the setjmp in ReadRows, so the copy is never
    // reached with too few bytes left.
    if (state->offset + length > state->file.size()) {
        png_error(png, "truncated");
    }
    std::memcpy(out, state->file.data() + state->offset, length);
    state->offset += length;
}

bool ReadRows(png_structp png, png_infop info, ReadState* state, DecodedImage* image,
              std::vector<png_bytep>* rows) {
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_set_read_fn(png, state, ReadFromSpan);
    png_read_info(png, info);
    image->width = static_cast<int>(png_get_image_width(png, info));
    image->height = static_cast<int>(png_get_image_height(png, info));
    image->channels = png_get_channels(png, info);
    image->bitDepth = png_get_bit_depth(png, info);
    // PNG stores 16-bit samples high byte first. The swap has to be requested before
    // png_read_update_info, which makes libpng apply the requested transformations.
    if (image->bitDepth == 16 && std::endian::native == std::endian::little) {
        png_set_swap(png);
    }
    png_read_update_info(png, info);
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    image->pixels.resize(rowBytes * static_cast<std::size_t>(image->height));
    rows->resize(static_cast<std::size_t>(image->height));
    for (int y = 0; y < image->height; ++y) {
        (*rows)[static_cast<std::size_t>(y)] = image->pixels.data() + rowBytes * y;
    }
    png_read_image(png, rows->data());
    png_read_end(png, nullptr);
    return true;
}

}  // namespace

std::optional<DecodedImage> DecodePng(std::span<const uint8_t> file) {
    // The length test comes first so that the signature check has its eight bytes. The cursor
    // still starts at 0, because libpng reads the signature again itself.
    if (file.size() < 8 || png_sig_cmp(file.data(), 0, 8) != 0) {
        return std::nullopt;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    DecodedImage image;
    ReadState state{file};
    std::vector<png_bytep> rows;
    const bool ok = info != nullptr && ReadRows(png, info, &state, &image, &rows);
    png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
    if (!ok) {
        return std::nullopt;
    }
    return image;
}

}  // namespace orrin::testing
