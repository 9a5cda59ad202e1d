#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

// The 8-byte head of every packet on the game-server connection, little-endian on the wire.
// Bytes 0..3 travel in clear, the command words (and the body) enciphered.
struct PacketHeader {
    uint16_t Size;    // whole packet, header (and key word) included
    uint8_t Check;    // negated 8-bit sum of the plain bytes from offset 4 on
    uint8_t Kind;     // 3 on packets the client writes
    uint16_t MainCmd;
    uint16_t SubCmd;

    static PacketHeader Read(const uint8_t* p);
    void Write(uint8_t* p) const;
};

namespace net {

constexpr size_t kHeaderSize = 8;
constexpr size_t kKeyWordSize = 4;
constexpr uint8_t kClientKind = 3;
constexpr size_t kMaxPacketSize = 4096;      // staging areas and one socket read
constexpr size_t kMaxSendBody = 4083;        // body + 12 must stay below 4096
constexpr size_t kMaxRecvBody = 4096;        // a longer received body is dropped
constexpr size_t kReassemblySize = 8192;     // more pending bytes than this close the connection
constexpr size_t kCipherSlack = 3;           // room after a packet for the cipher's fill bytes

inline uint16_t GetU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t GetU32(const uint8_t* p) {
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
#else
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
#endif
}
inline void PutU16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
inline void PutU32(uint8_t* p, uint32_t v) {
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    std::memcpy(p, &v, 4);
#else
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
#endif
}

} // namespace net

inline PacketHeader PacketHeader::Read(const uint8_t* p) {
    return PacketHeader{net::GetU16(p), p[2], p[3], net::GetU16(p + 4), net::GetU16(p + 6)};
}

inline void PacketHeader::Write(uint8_t* p) const {
    net::PutU16(p, Size);
    p[2] = Check;
    p[3] = Kind;
    net::PutU16(p + 4, MainCmd);
    net::PutU16(p + 6, SubCmd);
}
