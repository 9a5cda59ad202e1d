#include "localserver/faults/HostileTraffic.h"

#include <iterator>

namespace localserver {
namespace {
// The mains the client dispatches: hall (0-5), tasks, props, goods, mini games, contests, matches,
// the table's protocol.
const uint16_t kKnownMains[] = {0, 1, 2, 3, 4, 5, 50, 51, 53, 80, 81, 82, 100};
// Well within the 4096-byte body a frame can carry.
constexpr uint32_t kMaxBody = 600;
constexpr uint32_t kMaxPadding = 64;
} // namespace

bool HostileTraffic::Spared(const msg::Id& id) {
    return msg::Is(msg::kEcho, id.main, id.sub) || msg::Is(msg::kHeartbeat, id.main, id.sub) ||
           msg::Is(msg::kRedirect, id.main, id.sub);
}

Bytes HostileTraffic::RandomBytes(size_t n) {
    Bytes out(n);
    for (uint8_t& b : out) b = static_cast<uint8_t>(Below(256));
    return out;
}

HostileTraffic::Message HostileTraffic::Next() {
    Message m;
    do {
        m.id.main = Below(8) == 0 ? static_cast<uint16_t>(Below(65536)) : kKnownMains[Below(std::size(kKnownMains))];
        m.id.sub = Below(8) == 0 ? static_cast<uint16_t>(Below(65536)) : static_cast<uint16_t>(Below(256));
    } while (Spared(m.id));
    // Short bodies are the likeliest to pass a length check and reach a reader.
    const uint32_t length = Below(2) == 0 ? Below(64) : Below(kMaxBody + 1);
    m.body = RandomBytes(length);
    return m;
}

Bytes HostileTraffic::Mangle(const msg::Id& id, const Bytes& body) {
    if (Spared(id)) return body;
    switch (Below(4)) {
    case 0:
        return Bytes(body.begin(), body.begin() + static_cast<long>(body.empty() ? 0 : Below(static_cast<uint32_t>(body.size()))));
    case 1: {
        Bytes padded = body;
        const Bytes extra = RandomBytes(1 + Below(kMaxPadding));
        padded.insert(padded.end(), extra.begin(), extra.end());
        return padded;
    }
    default:
        return body;
    }
}

} // namespace localserver
