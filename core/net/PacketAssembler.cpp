#include "core/net/PacketAssembler.h"

#include <algorithm>
#include <cstring>

#include "core/net/IEncrypt.h"
#include "core/net/NetMessage.h"

namespace net {

PacketAssembler::Result PacketAssembler::Feed(const uint8_t*& data, size_t& length, IEncrypt& cipher,
                                              NetMessage& out) {
    for (;;) {
        // Until Size is known the packet needs its first two bytes; then the rest of Size.
        size_t wanted = 2;
        if (m_filled >= 2) {
            const size_t size = GetU16(m_buffer);
            if (size < kHeaderSize) return kMalformed;
            wanted = size;
        }
        if (m_filled < wanted) {
            // A packet longer than the buffer fails once a byte past the buffer arrives.
            if (m_filled == kReassemblySize) return length > 0 ? kMalformed : kNeedMore;
            const size_t take = std::min(std::min(wanted, kReassemblySize) - m_filled, length);
            if (take == 0) return kNeedMore;
            std::memcpy(m_buffer + m_filled, data, take);
            m_filled += take;
            data += take;
            length -= take;
            continue;
        }

        const uint16_t size = static_cast<uint16_t>(wanted);
        m_filled = 0;
        // Every packet is deciphered, also one that is dropped, so that the stream stays in step.
        cipher.Decrypt(m_buffer, size);
        const size_t body = size - kHeaderSize;
        if (body > kMaxRecvBody) return kDropped;
        out.MainCmd = GetU16(m_buffer + 4);
        out.SubCmd = GetU16(m_buffer + 6);
        out.Length = static_cast<uint16_t>(body);
        out.Data.assign(m_buffer + kHeaderSize, m_buffer + kHeaderSize + body);
        return kMessage;
    }
}

} // namespace net
