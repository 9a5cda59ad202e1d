/*
 * Deciphers client packets and enciphers server packets, each direction with its own chained state
 * and running addend. Enciphering sums the plain bytes, substitutes each through a table, then
 * XORs whole words with the state; deciphering undoes these steps in reverse. Both directions
 * advance with each packet, so packets must pass through once and in wire order, or what follows
 * turns to garbage. The first client packet carries the key word that starts both states.
 */
#include "localserver/net/ServerCipher.h"

#include "core/net/CipherConstants.h"

namespace localserver {
namespace {

namespace k = net::cipher;

// The next state comes from the cipher word alone: each 16-bit half is multiplied and incremented,
// and the upper 16 bits of the two results are joined.
uint32_t Next(uint32_t c) {
    const uint32_t hi = static_cast<uint32_t>(c >> 16) * k::kMultiplier + k::kIncrement;
    const uint32_t lo = static_cast<uint32_t>(c & 0xFFFF) * k::kMultiplier + k::kIncrement;
    return (((hi >> 16) << 16) | (lo >> 16)) ^ k::kSeed;
}

uint32_t Word(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }

} // namespace

// Both states hold a placeholder until the first client packet replaces them, so nothing should be
// enciphered for the client before that.
ServerCipher::ServerCipher() : m_fromClientState(k::kPlaceholder), m_toClientState(k::kPlaceholder) {}

bool ServerCipher::DecipherFromClient(const std::vector<uint8_t>& packet, bool expectKeyWord, Plain& out) {
    const size_t minimum = expectKeyWord ? 12 : 8;
    if (packet.size() < minimum) return false;
    out = Plain{};
    out.size = static_cast<uint16_t>(packet[0] | (packet[1] << 8));
    out.check = packet[2];
    out.kind = packet[3];

    // Take the key word out; what remains is laid out as the client enciphered it.
    std::vector<uint8_t> bytes(packet.begin(), packet.begin() + 8);
    if (expectKeyWord) {
        out.keyWord = true;
        out.keyValue = Word(&packet[8]);
        m_fromClientState = out.keyValue;
        m_toClientState = out.keyValue;
        bytes.insert(bytes.end(), packet.begin() + 12, packet.end());
    } else {
        bytes.insert(bytes.end(), packet.begin() + 8, packet.end());
    }

    // Words from offset 4; the last one may be short: its missing bytes were zeros XOR the state.
    const size_t length = bytes.size();
    for (size_t off = 4; off < length; off += 4) {
        uint8_t w[4];
        for (int i = 0; i < 4; ++i) {
            // With 3 body bytes the word at offset 8 has one byte missing; the state's top byte
            // fills it. This rebuilds the full cipher word, which the next state depends on.
            w[i] = off + i < length ? bytes[off + i] : static_cast<uint8_t>(m_fromClientState >> (8 * i));
        }
        const uint32_t cipherWord = Word(w);
        const uint32_t plainWord = cipherWord ^ m_fromClientState;
        m_fromClientState = Next(cipherWord);
        for (int i = 0; i < 4 && off + i < length; ++i) bytes[off + i] = static_cast<uint8_t>(plainWord >> (8 * i));
    }
    uint8_t sum = 0;
    for (size_t i = 4; i < length; ++i) {
        bytes[i] = static_cast<uint8_t>(k::kRecvTable[bytes[i]] - m_fromClientAddend);
        m_fromClientAddend = static_cast<uint8_t>(m_fromClientAddend + k::kAddendStep);
        sum = static_cast<uint8_t>(sum + bytes[i]);
    }
    // A wrong check is only reported: the states have moved on by now, so the caller can refuse
    // this message and still decipher the next.
    out.checkOk = static_cast<uint8_t>(sum + out.check) == 0;
    out.mainCmd = static_cast<uint16_t>(bytes[4] | (bytes[5] << 8));
    out.subCmd = static_cast<uint16_t>(bytes[6] | (bytes[7] << 8));
    out.body.assign(bytes.begin() + 8, bytes.end());
    return true;
}

std::vector<uint8_t> ServerCipher::EncipherToClient(uint16_t mainCmd, uint16_t subCmd,
                                                    const std::vector<uint8_t>& body) {
    const size_t length = 8 + body.size();
    std::vector<uint8_t> bytes(length, 0);
    bytes[4] = static_cast<uint8_t>(mainCmd);
    bytes[5] = static_cast<uint8_t>(mainCmd >> 8);
    bytes[6] = static_cast<uint8_t>(subCmd);
    bytes[7] = static_cast<uint8_t>(subCmd >> 8);
    for (size_t i = 0; i < body.size(); ++i) bytes[8 + i] = body[i];

    uint8_t sum = 0;
    for (size_t i = 4; i < length; ++i) {
        sum = static_cast<uint8_t>(sum + bytes[i]);
        bytes[i] = k::kSendTable[static_cast<uint8_t>(bytes[i] + m_toClientAddend)];
        m_toClientAddend = static_cast<uint8_t>(m_toClientAddend + k::kAddendStep);
    }
    for (size_t off = 4; off < length; off += 4) {
        uint8_t w[4] = {0, 0, 0, 0};
        for (int i = 0; i < 4 && off + i < length; ++i) w[i] = bytes[off + i];
        const uint32_t cipherWord = Word(w) ^ m_toClientState;
        m_toClientState = Next(cipherWord);
        for (int i = 0; i < 4 && off + i < length; ++i) bytes[off + i] = static_cast<uint8_t>(cipherWord >> (8 * i));
    }
    bytes[0] = static_cast<uint8_t>(length);
    bytes[1] = static_cast<uint8_t>(length >> 8);
    // Makes the byte sum come out at 0: a plain sum of 0xF0 gives a check of 0x10.
    bytes[2] = static_cast<uint8_t>(0 - sum);
    bytes[3] = 3;
    return bytes;
}

} // namespace localserver
