/*
 * Enciphers outgoing and deciphers incoming packets in place, leaving the first four bytes
 * (length, checksum, kind) in the clear. Each direction keeps a stream state and an addend that
 * run on from packet to packet, so packets must pass through in exactly their order on the wire,
 * none left out or repeated. The first Encrypt seeds both directions and adds the key word to its
 * packet, so it must come before the first Decrypt. A new connection needs a new object.
 */
#include "core/net/CEncrypt.h"

#include <cstring>

#include "core/net/CipherConstants.h"
#include "core/net/PacketHeader.h"

using namespace net;

namespace {

// How far the addend moves for each byte; both directions must use the same step as the peer.
constexpr uint8_t kStep = cipher::kAddendStep;

// Byte 0 is the lowest: Byte(0x11223344, 1) gives 0x33.
inline uint32_t Byte(uint32_t word, int i) { return (word >> (8 * i)) & 0xFFu; }

} // namespace

IEncrypt* CEncrypt::Create() { return new CEncrypt(); }

CEncrypt::CEncrypt()
    : m_refCount(1),
      m_packetsEnciphered(0),
      m_sendState(cipher::kPlaceholder),
      m_recvState(cipher::kPlaceholder),
      m_sendAddend(0),
      m_recvAddend(0) {}

int CEncrypt::AddRef() { return ++m_refCount; }

int CEncrypt::Release() {
    // The count is copied because the object may be gone after Destroy.
    const int left = --m_refCount;
    if (left == 0) Destroy();
    return left;
}

void CEncrypt::Destroy() { delete this; }

// The byte pass (substitution with the running addend) and the word pass run fused, one word at a
// time: each word's word step needs only its own substituted bytes, so the result is the same as
// two passes over the packet.
uint16_t CEncrypt::Encrypt(uint8_t* buffer, uint16_t length) {
    // The length includes the header and must be at least kHeaderSize. The buffer needs spare room
    // behind the packet: kKeyWordSize bytes for the first packet, and up to 3 bytes for the padded
    // last word of any packet.
    const size_t L = length;
    const bool keyWordPacket = m_packetsEnciphered == 0;
    if (keyWordPacket) {
        m_sendState = cipher::kSeed;
        m_recvState.store(cipher::kSeed, std::memory_order_relaxed);
    }

    const uint8_t* table = cipher::kSendTable.data();
    uint32_t s = m_sendState;
    uint8_t sum = 0;
    uint8_t a = m_sendAddend;
    size_t off = 4;
    // Whole words only. A 10-byte packet has one word at 4 and leaves bytes 8 and 9 to the tail
    // below.
    for (; off + 4 <= L; off += 4) {
        const uint32_t w = GetU32(buffer + off);
        // Sums the plain bytes, so it must run before the word is overwritten.
        sum = static_cast<uint8_t>(sum + Byte(w, 0) + Byte(w, 1) + Byte(w, 2) + Byte(w, 3));
        // Byte i of the word uses the addend plus i steps; the cast wraps each index to 0..255.
        const uint32_t substituted = table[static_cast<uint8_t>(Byte(w, 0) + a)] |
                                     (table[static_cast<uint8_t>(Byte(w, 1) + a + kStep)] << 8) |
                                     (table[static_cast<uint8_t>(Byte(w, 2) + a + 2 * kStep)] << 16) |
                                     (static_cast<uint32_t>(table[static_cast<uint8_t>(Byte(w, 3) + a + 3 * kStep)]) << 24);
        a = static_cast<uint8_t>(a + 4 * kStep);
        const uint32_t c = s ^ substituted;
        PutU32(buffer + off, c);
        s = cipher::Step(c);
    }
    if (off < L) {
        // The last word is padded with zero fill bytes; their ciphertext is not sent but feeds
        // the state.
        uint32_t substituted = 0;
        // The addend moves for real bytes only: a tail of 2 bytes moves it by two steps, not four,
        // and Decrypt counts the same way.
        for (size_t i = 0; off + i < L; ++i) {
            const uint8_t plain = buffer[off + i];
            sum = static_cast<uint8_t>(sum + plain);
            substituted |= static_cast<uint32_t>(table[static_cast<uint8_t>(plain + a)]) << (8 * i);
            a = static_cast<uint8_t>(a + kStep);
        }
        const uint32_t c = s ^ substituted;
        PutU32(buffer + off, c);
        s = cipher::Step(c);
    }
    m_sendAddend = a;

    PutU16(buffer, length);
    // Chosen so that this byte and the plain bytes from offset 4 on add up to 0 modulo 256: a sum
    // of 0xF0 gives 0x10.
    buffer[2] = static_cast<uint8_t>(0 - sum);
    buffer[3] = kClientKind;

    uint16_t size = length;
    if (keyWordPacket) {
        // Opens a gap behind the header; the ranges overlap, hence memmove. The key word goes in
        // after the cipher pass, so it is neither enciphered nor counted in the checksum, and the
        // length field is written again to include it.
        std::memmove(buffer + kHeaderSize + kKeyWordSize, buffer + kHeaderSize, L - kHeaderSize);
        PutU32(buffer + kHeaderSize, cipher::kSeed);
        size = static_cast<uint16_t>(L + kKeyWordSize);
        PutU16(buffer, size);
    }

    ++m_packetsEnciphered;
    m_sendState = s;
    return size;
}

// Undoes the peer's cipher and returns the length unchanged. A length that is no multiple of 4 has
// zeros written up to the next multiple, so the buffer needs that room. The checksum is not looked
// at here.
uint16_t CEncrypt::Decrypt(uint8_t* buffer, uint16_t length) {
    const size_t L = length;
    const uint8_t* table = cipher::kRecvTable.data();
    uint32_t s = m_recvState.load(std::memory_order_relaxed);
    uint8_t a = m_recvAddend;
    size_t off = 4;
    for (; off + 4 <= L; off += 4) {
        const uint32_t c = GetU32(buffer + off);
        const uint32_t p = c ^ s;
        // The next state comes from the received word, not from the plain one, so it must be taken
        // before the buffer is overwritten.
        s = cipher::Step(c);
        // The reverse order of enciphering: look up first, then subtract the addend. The casts
        // wrap below zero, so a table value of 1 with an addend of 2 gives 0xFF.
        const uint32_t plain = static_cast<uint8_t>(table[Byte(p, 0)] - a) |
                               (static_cast<uint8_t>(table[Byte(p, 1)] - a - kStep) << 8) |
                               (static_cast<uint8_t>(table[Byte(p, 2)] - a - 2 * kStep) << 16) |
                               (static_cast<uint32_t>(static_cast<uint8_t>(table[Byte(p, 3)] - a - 3 * kStep)) << 24);
        a = static_cast<uint8_t>(a + 4 * kStep);
        PutU32(buffer + off, plain);
    }
    if (off < L) {
        // The sender's fill bytes were plain zeros, so their ciphertext is the state's top bytes:
        // rebuild the full word from them.
        const size_t have = L - off;
        // With 2 bytes left the mask is 0xFFFF: the low half comes from the buffer and the high
        // half from the state. At most 3 bytes are left here, so the shift stays within 24.
        const uint32_t received = (1u << (8 * have)) - 1;
        uint32_t c = s & ~received;
        for (size_t i = 0; i < have; ++i) c |= static_cast<uint32_t>(buffer[off + i]) << (8 * i);
        const uint32_t p = c ^ s;
        // Stepping on the full rebuilt word keeps this state equal to the sender's for the next
        // packet.
        s = cipher::Step(c);
        for (size_t i = 0; i < have; ++i) {
            buffer[off + i] = static_cast<uint8_t>(table[Byte(p, static_cast<int>(i))] - a);
            a = static_cast<uint8_t>(a + kStep);
        }
        for (size_t i = have; i < 4; ++i) buffer[off + i] = 0;
    }
    m_recvState.store(s, std::memory_order_relaxed);
    m_recvAddend = a;
    return length;
}
