#include "render/CCPngWriter.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

NS_CC_BEGIN

namespace {

struct File {
    FILE* f;
    ~File() {
        if (f) fclose(f);
    }
};

// Kept apart from the function that calls setjmp, so that no object with a destructor lives in
// the frame that longjmp leaves.
bool writeRows(FILE* f, const uint32_t* pixels, int width, int height, int pitch, std::vector<png_byte>& row) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_set_compression_level(png, 1);
    png_set_compression_strategy(png, Z_RLE);
    png_write_info(png, info);
    png_bytep out = row.data();
    for (int y = 0; y < height; ++y) {
        const uint32_t* in = reinterpret_cast<const uint32_t*>(reinterpret_cast<const unsigned char*>(pixels) +
                                                               static_cast<size_t>(y) * static_cast<size_t>(pitch));
        for (int x = 0; x < width; ++x) {
            const uint32_t p = in[x];
            out[3 * x] = static_cast<png_byte>(p >> 16);
            out[3 * x + 1] = static_cast<png_byte>(p >> 8);
            out[3 * x + 2] = static_cast<png_byte>(p);
        }
        png_write_row(png, out);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool CCWriteFramePng(const char* path, const uint32_t* pixels, int width, int height, int pitch) {
    if (!path || !pixels || width <= 0 || height <= 0) return false;
    File file{fopen(path, "wb")};
    if (!file.f) return false;
    std::vector<png_byte> row(static_cast<size_t>(width) * 3);
    const bool ok = writeRows(file.f, pixels, width, height, pitch, row);
    const bool closed = fclose(file.f) == 0;
    file.f = nullptr;
    return ok && closed;
}

NS_CC_END
