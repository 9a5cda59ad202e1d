#include "localserver/person/PersonBodies.h"

#include <iconv.h>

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

bool Utf8ToGbk(const std::string& utf8, std::string& gbk) {
    iconv_t cd = iconv_open("GBK", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    std::vector<char> in(utf8.begin(), utf8.end());
    std::vector<char> out(utf8.size() * 2 + 4);
    char* src = in.data();
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    const size_t done = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    if (done == static_cast<size_t>(-1) || srcLeft != 0) return false;
    gbk.assign(out.data(), out.size() - dstLeft);
    return true;
}

}  // namespace body
}  // namespace localserver
