#include "render/CCPngWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <utility>
#include <string>
#include <thread>
#include <vector>

NS_CC_BEGIN

namespace {

// Bands of rows are deflated on their own threads and joined into one zlib stream: each band but
// the last ends on a byte boundary (a sync flush), so the pieces simply follow one another, and
// their checksums combine.
struct Band {
    int firstRow = 0;
    int rows = 0;
    std::vector<unsigned char> raw;  // kept between frames: fresh pages cost more than the work
    std::vector<unsigned char> out;
    uLong adler = 1;
    uLong rawLength = 0;
    size_t length = 0;  // of out that holds the deflated band
    bool ok = false;
};

void deflateBand(const uint32_t* pixels, int width, int pitch, bool last, Band& band) {
    const size_t rowBytes = 1 + static_cast<size_t>(width) * 3;
    std::vector<unsigned char>& raw = band.raw;
    raw.resize(rowBytes * static_cast<size_t>(band.rows));
    for (int r = 0; r < band.rows; ++r) {
        const uint32_t* in = reinterpret_cast<const uint32_t*>(reinterpret_cast<const unsigned char*>(pixels) +
                                                               static_cast<size_t>(band.firstRow + r) * pitch);
        unsigned char* out = &raw[static_cast<size_t>(r) * rowBytes];
        // The "sub" filter: each byte less the same byte of the pixel before. Flat runs become
        // zeros, which run-length coding packs at once.
        *out++ = 1;
        uint32_t before = 0;
        for (int x = 0; x < width; ++x) {
            const uint32_t p = in[x];
            out[0] = static_cast<unsigned char>((p >> 16) - (before >> 16));
            out[1] = static_cast<unsigned char>((p >> 8) - (before >> 8));
            out[2] = static_cast<unsigned char>(p - before);
            before = p;
            out += 3;
        }
    }
    band.rawLength = static_cast<uLong>(raw.size());
    band.adler = adler32(1L, raw.data(), static_cast<uInt>(raw.size()));
    z_stream z{};
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_RLE) != Z_OK) return;
    band.ok = false;
    band.out.resize(deflateBound(&z, static_cast<uLong>(raw.size())) + 16);
    z.next_in = raw.data();
    z.avail_in = static_cast<uInt>(raw.size());
    z.next_out = band.out.data();
    z.avail_out = static_cast<uInt>(band.out.size());
    const int rc = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
    band.ok = last ? rc == Z_STREAM_END : (rc == Z_OK && z.avail_in == 0);
    band.length = band.out.size() - z.avail_out;
    deflateEnd(&z);
}

void put32(std::string& s, uint32_t v) {
    s.push_back(static_cast<char>(v >> 24));
    s.push_back(static_cast<char>(v >> 16));
    s.push_back(static_cast<char>(v >> 8));
    s.push_back(static_cast<char>(v));
}

// Length, type, data, CRC of type and data.
bool writeChunk(FILE* f, const char* type, const std::vector<std::pair<const unsigned char*, size_t>>& parts,
                const std::string& head, const std::string& tail) {
    size_t length = head.size() + tail.size();
    for (const auto& p : parts) length += p.second;
    if (length > 0x7fffffffu) return false;
    std::string prefix;
    put32(prefix, static_cast<uint32_t>(length));
    prefix.append(type, 4);
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(prefix.data() + 4), 4);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(head.data()), static_cast<uInt>(head.size()));
    bool ok = fwrite(prefix.data(), 1, prefix.size(), f) == prefix.size();
    ok = ok && fwrite(head.data(), 1, head.size(), f) == head.size();
    for (const auto& p : parts) {
        crc = crc32(crc, p.first, static_cast<uInt>(p.second));
        ok = ok && fwrite(p.first, 1, p.second, f) == p.second;
    }
    crc = crc32(crc, reinterpret_cast<const Bytef*>(tail.data()), static_cast<uInt>(tail.size()));
    std::string end = tail;
    put32(end, static_cast<uint32_t>(crc));
    return ok && fwrite(end.data(), 1, end.size(), f) == end.size();
}

}  // namespace

bool CCWriteFramePng(const char* path, const uint32_t* pixels, int width, int height, int pitch) {
    if (!path || !pixels || width <= 0 || height <= 0) return false;
    const unsigned int cores = std::max(1u, std::thread::hardware_concurrency());
    const int bands = std::max(1, std::min({static_cast<int>(std::min(cores, 8u)), height / 16, 8}));
    static std::mutex poolMutex;
    static std::vector<Band> pool;
    std::lock_guard<std::mutex> lock(poolMutex);
    pool.resize(std::max(pool.size(), static_cast<size_t>(bands)));
    std::vector<Band>& work = pool;
    for (int i = 0; i < bands; ++i) {
        work[i].firstRow = height * i / bands;
        work[i].rows = height * (i + 1) / bands - work[i].firstRow;
    }
    std::vector<std::thread> threads;
    for (int i = 1; i < bands; ++i) {
        threads.emplace_back(deflateBand, pixels, width, pitch, i == bands - 1, std::ref(work[i]));
    }
    deflateBand(pixels, width, pitch, bands == 1, work[0]);
    for (std::thread& t : threads) t.join();

    uLong adler = work[0].adler;
    std::vector<std::pair<const unsigned char*, size_t>> parts;
    for (int i = 0; i < bands; ++i) {
        if (!work[i].ok) return false;
        if (i > 0) adler = adler32_combine(adler, work[i].adler, static_cast<z_off_t>(work[i].rawLength));
        parts.emplace_back(work[i].out.data(), work[i].length);
    }

    FILE* f = fopen(path, "wb");
    if (!f) return false;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::string ihdr;
    put32(ihdr, static_cast<uint32_t>(width));
    put32(ihdr, static_cast<uint32_t>(height));
    ihdr += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, adaptive filters, no interlace
    const std::string zlibHead("\x78\x01", 2);
    std::string zlibTail;
    put32(zlibTail, static_cast<uint32_t>(adler));
    bool ok = fwrite(kSignature, 1, 8, f) == 8;
    ok = ok && writeChunk(f, "IHDR", {}, ihdr, "");
    ok = ok && writeChunk(f, "IDAT", parts, zlibHead, zlibTail);
    ok = ok && writeChunk(f, "IEND", {}, "", "");
    const bool closed = fclose(f) == 0;
    return ok && closed;
}

NS_CC_END
