#include "engine/render/CCPngWriter.h"

#include <png.h>
#include <sys/stat.h>
#include <zlib.h>

#include <cstdio>
#include <vector>

NS_CC_BEGIN

namespace {

// Closes the file; unless it was finished, a half-written regular file is removed, so that no
// broken picture is left where a frame was asked for.
struct FileCloser {
    const char* path;
    FILE* fp;
    bool finished = false;
    ~FileCloser() { close(); }
    bool close() {
        if (!fp) return finished;
        struct stat st;
        const bool regular = fstat(fileno(fp), &st) == 0 && S_ISREG(st.st_mode);
        finished = std::fclose(fp) == 0 && finished;
        fp = nullptr;
        if (!finished && regular) std::remove(path);
        return finished;
    }
};

} // namespace

bool CCWriteFramePng(const char* path, const uint32_t* pixels, int width, int height, int pitch) {
    if (!path || !pixels || width <= 0 || height <= 0 || pitch < static_cast<long long>(width) * 4) return false;
    FileCloser file{path, std::fopen(path, "wb")};
    if (!file.fp) return false;

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Built before setjmp: nothing that needs destroying may be created between setjmp and a
    // longjmp back to it.
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        rows[static_cast<size_t>(y)] =
            const_cast<png_bytep>(reinterpret_cast<const unsigned char*>(pixels) + static_cast<size_t>(y) * pitch);
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.fp);
    // Frames are looked at, not archived: fast compression. The "sub" filter turns flat runs into
    // zeros, which run-length coding packs at once.
    png_set_compression_level(png, 1);
    png_set_compression_strategy(png, Z_RLE);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    // The words 0xAARRGGBB lie in memory as B, G, R, A: read them as BGR with a filler byte after.
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    file.finished = std::fflush(file.fp) == 0;
    return file.close();
}

NS_CC_END
