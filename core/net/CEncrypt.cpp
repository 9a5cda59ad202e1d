#include "core/net/CEncrypt.h"

#include <cstring>

#include "core/net/CipherConstants.h"
#include "core/net/PacketHeader.h"

using namespace net;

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
    const int left = --m_refCount;
    if (left == 0) Destroy();
    return left;
}

void CEncrypt::Destroy() { delete this; }

uint16_t CEncrypt::Encrypt(uint8_t* buffer, uint16_t length) {
    const size_t L = length;
    const size_t fill = (4 - L % 4) % 4;
    std::memset(buffer + L, 0, fill);

    uint8_t sum = 0;
    uint8_t addend = m_sendAddend;
    for (size_t i = 4; i < L; ++i) {
        const uint8_t plain = buffer[i];
        sum = static_cast<uint8_t>(sum + plain);
        buffer[i] = cipher::kSendTable[static_cast<uint8_t>(plain + addend)];
        addend = static_cast<uint8_t>(addend + cipher::kAddendStep);
    }
    m_sendAddend = addend;

    const bool keyWordPacket = m_packetsEnciphered == 0;
    buffer[2] = static_cast<uint8_t>(0 - sum);
    PutU16(buffer, length);
    buffer[3] = kClientKind;

    if (keyWordPacket) {
        m_sendState = cipher::kSeed;
        m_recvState.store(cipher::kSeed, std::memory_order_relaxed);
    }

    // The fill bytes take part: their ciphertext is not sent but feeds the state.
    uint32_t s = m_sendState;
    for (size_t off = 4; off < L + fill; off += 4) {
        const uint32_t c = s ^ GetU32(buffer + off);
        PutU32(buffer + off, c);
        s = cipher::Step(c);
    }

    uint16_t size = length;
    if (keyWordPacket) {
        std::memmove(buffer + kHeaderSize + kKeyWordSize, buffer + kHeaderSize, L - kHeaderSize);
        PutU32(buffer + kHeaderSize, cipher::kSeed);
        size = static_cast<uint16_t>(L + kKeyWordSize);
        PutU16(buffer, size);
    }

    ++m_packetsEnciphered;
    m_sendState = s;
    return size;
}

uint16_t CEncrypt::Decrypt(uint8_t* buffer, uint16_t length) {
    const size_t L = length;
    const size_t fill = (4 - L % 4) % 4;
    std::memset(buffer + L, 0, fill);

    uint32_t s = m_recvState.load(std::memory_order_relaxed);
    for (size_t off = 4; off < L + fill; off += 4) {
        if (off + 4 > L) {
            // The sender's fill bytes were plain zeros, so their ciphertext is the state's top bytes.
            for (size_t i = L; i < off + 4; ++i) buffer[i] = static_cast<uint8_t>(s >> (8 * (i - off)));
        }
        const uint32_t c = GetU32(buffer + off);
        PutU32(buffer + off, c ^ s);
        s = cipher::Step(c);
    }
    m_recvState.store(s, std::memory_order_relaxed);

    uint8_t addend = m_recvAddend;
    for (size_t i = 4; i < L; ++i) {
        buffer[i] = static_cast<uint8_t>(cipher::kRecvTable[buffer[i]] - addend);
        addend = static_cast<uint8_t>(addend + cipher::kAddendStep);
    }
    m_recvAddend = addend;
    return length;
}
