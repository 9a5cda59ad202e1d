// The text, time and number utilities over any bytes. The GBK conversion is checked against iconv
// on the whole input: the same text when iconv converts it cleanly, the input unchanged otherwise.
#include <iconv.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/util/TextUtil.h"
#include "core/util/TimeUtil.h"
#include "engine/base/NumberText.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

// iconv's own GBK to UTF-8 of the whole text; false when any of it does not convert.
bool Reference(const std::string& gbk, std::string& out) {
    iconv_t cd = iconv_open("UTF-8", "GBK");
    if (cd == reinterpret_cast<iconv_t>(-1)) std::abort();
    std::string in = gbk;
    char* src = in.empty() ? nullptr : &in[0];
    size_t left = in.size();
    std::vector<char> buffer(in.size() * 4 + 16);
    char* dst = buffer.data();
    size_t room = buffer.size();
    const bool ok = iconv(cd, &src, &left, &dst, &room) != static_cast<size_t>(-1) && left == 0;
    iconv_close(cd);
    out.assign(buffer.data(), buffer.size() - room);
    return ok;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    std::string expected;
    if (!text.empty()) {
        if (!Reference(text, expected)) expected = text;
        if (GbkToUtf8(text) != expected) std::abort();
    }

    std::vector<int32_t> ints;
    SplitInts(text, ints, ",");
    std::vector<std::string> pieces;
    SplitString(text, pieces, size % 2 ? "," : "<>");
    if (ints.size() != (text.empty() ? 0 : [&] { std::vector<std::string> p; SplitString(text, p, ","); return p.size(); }()))
        std::abort();

    // ParseInt32 against a wide reading of the same digits.
    const std::string head = text.substr(0, 40);
    int32_t value = 0;
    errno = 0;
    char* end = nullptr;
    const long long wide = std::strtoll(head.c_str(), &end, 10);
    const bool inRange = end != head.c_str() && errno != ERANGE && wide >= INT32_MIN && wide <= INT32_MAX;
    if (ParseInt32(head.c_str(), value) != inRange || (inRange && value != wide)) std::abort();

    std::string cut = text;
    TruncateByWidth(cut, static_cast<int>(size % 64));
    if (cut.size() > text.size() || text.compare(0, cut.size(), cut) != 0) std::abort();
    BrToNewline(text);
    CountLines(text);
    std::string shortened;
    fuzz::Input in(data, size);
    int fields[7];
    for (int& f : fields) f = static_cast<int>(in.U16() | (static_cast<uint32_t>(in.U16()) << 16));
    ShortenNumber(shortened, fields[6]);
    MakeTime(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]);
    DateRecord date;
    SecondsToDate(static_cast<uint32_t>(fields[0]), date, fields[1]);
    return 0;
}
