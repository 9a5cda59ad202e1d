#pragma once
#include <cstdint>
#include <random>

#include "localserver/protocol/Bodies.h"
#include "localserver/protocol/Messages.h"

namespace localserver {

// A hostile server's traffic, for the client's robustness test: well-framed messages with random
// mains, subs and bodies, and the server's real messages cut short or padded. The connection's own
// control messages (echo, heartbeat) and the redirect, which would send the client off loopback to
// whatever address its random body names, are never made up or changed.
class HostileTraffic {
public:
    explicit HostileTraffic(uint32_t seed) : m_random(seed) {}

    struct Message {
        msg::Id id;
        Bytes body;
    };
    // A made-up message: most often a main the client knows with any sub, now and then any main.
    Message Next();
    // The real message's body as it goes out: as it is (about half the time), cut short, or padded
    // with random bytes.
    Bytes Mangle(const msg::Id& id, const Bytes& body);

    static bool Spared(const msg::Id& id);

private:
    uint32_t Below(uint32_t n) { return std::uniform_int_distribution<uint32_t>(0, n - 1)(m_random); }
    Bytes RandomBytes(size_t n);

    std::mt19937 m_random;
};

} // namespace localserver
