#pragma once
#include <cstddef>
#include <cstdint>

#include "core/net/PacketHeader.h"

class IEncrypt;
struct NetMessage;

namespace net {

// Cuts received bytes into packets and deciphers them. Each feed takes only the bytes the packet
// under way still needs and leaves the rest to the caller for the next packet, so what comes out
// never depends on how the stream was cut; only one packet's bytes are ever pending, at most
// kReassemblySize of them.
class PacketAssembler {
public:
    enum Result {
        kNeedMore,   // every byte taken; the packet under way is not complete
        kMessage,    // `out` holds the next message
        kDropped,    // a packet with a body over kMaxRecvBody: deciphered (the stream stays in step), not given
        kMalformed,  // Size below the header, or more than kReassemblySize bytes of one packet pending
    };

    // Takes bytes from the front of `data`, advancing it and lowering `length`, up to the end of one
    // packet. `cipher` deciphers that packet. After kMalformed the assembler must be Reset.
    Result Feed(const uint8_t*& data, size_t& length, IEncrypt& cipher, NetMessage& out);
    void Reset() { m_filled = 0; }
    size_t Pending() const { return m_filled; }

private:
    size_t m_filled = 0;
    uint8_t m_buffer[kReassemblySize + kCipherSlack] = {};
};

} // namespace net
