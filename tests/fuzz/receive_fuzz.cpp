// The receive path: bytes from the server, plain (as they come) or enciphered by the server's half
// of the cipher, cut at every piece size and at the input's own cuts, into the reassembly. Whatever
// the cuts, the messages delivered (and the drops and the malformed verdict) must be the same.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/net/CEncrypt.h"
#include "core/net/NetMessage.h"
#include "core/net/PacketAssembler.h"
#include "tests/fuzz/FuzzInput.h"
#include "localserver/net/ServerCipher.h"

namespace {

struct Outcome {
    std::vector<NetMessage> messages;
    int dropped = 0;
    bool malformed = false;
    size_t pending = 0;

    bool operator==(const Outcome& o) const {
        if (dropped != o.dropped || malformed != o.malformed || pending != o.pending) return false;
        if (messages.size() != o.messages.size()) return false;
        for (size_t i = 0; i < messages.size(); ++i) {
            const NetMessage& a = messages[i];
            const NetMessage& b = o.messages[i];
            if (a.MainCmd != b.MainCmd || a.SubCmd != b.SubCmd || a.Length != b.Length || a.Data != b.Data) return false;
        }
        return true;
    }
};

// Feeds the stream in pieces of the given sizes (cycled), each piece through reads of at most a
// packet's size as the worker does, into a fresh assembler and client cipher.
Outcome Feed(const std::vector<uint8_t>& stream, const std::vector<size_t>& pieces) {
    Outcome out;
    net::PacketAssembler assembler;
    IEncrypt* cipher = CEncrypt::Create();
    size_t from = 0;
    for (size_t i = 0; from < stream.size() && !out.malformed; ++i) {
        size_t length = std::min({pieces[i % pieces.size()], stream.size() - from, net::kMaxPacketSize});
        const uint8_t* data = stream.data() + from;
        from += length;
        while (!out.malformed) {
            NetMessage message;
            const auto result = assembler.Feed(data, length, *cipher, message);
            if (result == net::PacketAssembler::kNeedMore) break;
            if (result == net::PacketAssembler::kMalformed) out.malformed = true;
            if (result == net::PacketAssembler::kDropped) ++out.dropped;
            if (result == net::PacketAssembler::kMessage) {
                if (message.Length != message.Data.size() || message.Length > net::kMaxRecvBody) std::abort();
                out.messages.push_back(std::move(message));
            }
        }
    }
    out.pending = out.malformed ? 0 : assembler.Pending();
    cipher->Release();
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const uint8_t mode = in.Byte();
    std::vector<size_t> cuts;
    for (int n = in.Byte() % 8; n > 0; --n) cuts.push_back(1 + in.U16() % 5000);

    std::vector<uint8_t> stream;
    if (mode & 1) {
        // Enciphered: the rest is a list of messages (main, sub, body length, body) that the
        // server's cipher writes out, then any trailing bytes as they are.
        localserver::ServerCipher server;
        for (int count = 1 + in.Byte() % 16; count > 0 && in.size() >= 6; --count) {
            const uint16_t mainCmd = in.U16();
            const uint16_t subCmd = in.U16();
            const std::string body = in.Bytes(in.U16() % 5000);
            const std::vector<uint8_t> packet =
                server.EncipherToClient(mainCmd, subCmd, std::vector<uint8_t>(body.begin(), body.end()));
            stream.insert(stream.end(), packet.begin(), packet.end());
        }
    }
    const std::string rest = in.Rest();
    stream.insert(stream.end(), rest.begin(), rest.end());

    const Outcome whole = Feed(stream, {stream.size() + 1});
    if (!cuts.empty() && !(Feed(stream, cuts) == whole)) std::abort();
    // Every piece size on short streams; a few on long ones, to keep each run quick.
    const size_t maxPiece = stream.size() <= 2048 ? std::min<size_t>(stream.size(), 64) : 3;
    for (size_t piece = 1; piece <= maxPiece; ++piece)
        if (!(Feed(stream, {piece}) == whole)) std::abort();
    return 0;
}
