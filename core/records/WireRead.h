/*
 * Builds each integer from single bytes, so the result depends neither on the pointer's alignment
 * nor on the host's byte order.
 */
#pragma once
#include <cstdint>

// Little-endian reads and writes of unaligned wire fields.
namespace wire {

inline uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Each byte is widened before its shift: a top byte of 0x80 or more shifted by 24 would overflow
// int.
inline uint32_t U32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

inline int32_t I32(const unsigned char* p) { return static_cast<int32_t>(U32(p)); }

inline void PutU32(unsigned char* p, uint32_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}

} // namespace wire
