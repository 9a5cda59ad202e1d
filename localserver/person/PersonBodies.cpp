/*
 * Reads the one-text bodies the personal page sends and builds its short replies; each builder
 * fills a local PacketBuffer and returns a copy of the bytes.
 */
#include "localserver/person/PersonBodies.h"


#include <vector>

#include "core/PacketBuffer.h"
#include "core/PacketReader.h"

namespace localserver {
namespace body {

namespace {
const uint16_t kGoldKind = 0;

Bytes TakeBytes(const PacketBuffer& b) { return Bytes(b.GetData(), b.GetData() + b.GetSize()); }
}  // namespace

bool ReadWholeText(const Bytes& body, std::string& out, std::string& why) {
    // A body holding just the NUL passes with an empty text, so a caller that needs some text
    // checks for that itself.
    PacketReader r(body.data(), body.size());
    if (!r.ReadString(out)) {
        why = "text without its NUL";
        return false;
    }
    if (r.Remaining() != 0) {
        why = "bytes after the text's NUL";
        return false;
    }
    return true;
}

Bytes GoldReward(uint16_t gold) {
    PacketBuffer b(10);
    b.AppendU16(1);
    b.AppendU16(kGoldKind);
    b.AppendU16(gold);
    b.AppendU16(0);
    b.AppendU16(0);
    return TakeBytes(b);
}

Bytes Text(const std::string& text) {
    PacketBuffer b(text.size() + 1);
    b.AppendString(text.c_str());
    return TakeBytes(b);
}

Bytes HeadId(uint16_t head) {
    PacketBuffer b(2);
    b.AppendU16(head);
    return TakeBytes(b);
}


}  // namespace body
}  // namespace localserver
