/*
 * Converts a whole UTF-8 text to GBK through iconv; the output string is assigned only on success,
 * so a failed call leaves it unchanged.
 */
#include "localserver/protocol/TextCodec.h"

#include <iconv.h>

#include <vector>

namespace localserver {

bool Utf8ToGbk(const std::string& utf8, std::string& gbk) {
    iconv_t cd = iconv_open("GBK", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    std::vector<char> in(utf8.begin(), utf8.end());
    // One UTF-8 byte never yields more than two GBK bytes.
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

} // namespace localserver
