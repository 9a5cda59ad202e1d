/*
 * Formats, converts, cuts and splits texts. Formatting runs through one fixed buffer in FormatV;
 * GBK results then go through iconv into a buffer that doubles when it is full. TruncateByWidth
 * steps by whole characters with the help of Utf8CharLength, while the splitting and line
 * functions compare plain bytes.
 */
#include "core/util/TextUtil.h"

#include <iconv.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "engine/base/NumberText.h"

namespace {

const size_t kFormatBufferSize = 1024;

std::string FormatV(const char* format, va_list args) {
    char buffer[kFormatBufferSize];
    int n = vsnprintf(buffer, sizeof buffer, format, args);
    // A text too long for the buffer is no failure: vsnprintf then returns the length it wanted,
    // and the cut text is still terminated.
    if (n < 0) return std::string();
    return std::string(buffer);
}

// Grows the output buffer, keeping what was written; the write position follows.
void Grow(std::string& buffer, char*& outPtr, size_t& outLeft) {
    // Taken before the resize, while outLeft still refers to the old end. The resize may move the
    // bytes, so outPtr is rebuilt from this offset: 20 bytes with 4 left means 16 used, and 24
    // free after doubling to 40.
    size_t used = buffer.size() - outLeft;
    buffer.resize(buffer.size() * 2);
    outPtr = &buffer[0] + used;
    outLeft = buffer.size() - used;
}

// Converts the whole text or reports failure (a bad sequence, a cut-off character or a character
// converted irreversibly); the output grows as needed.
bool ConvertGbk(iconv_t cd, const std::string& in, std::string& out) {
    // The size is a first guess, not a limit; the extra 16 keep it above zero, so doubling makes
    // room.
    std::string buffer(in.size() * 2 + 16, '\0');
    char* inPtr = const_cast<char*>(in.data());
    size_t inLeft = in.size();
    char* outPtr = &buffer[0];
    size_t outLeft = buffer.size();
    size_t irreversible = 0;

    while (inLeft > 0) {
        // iconv advances both pointers past what it has converted, so after E2BIG the next round
        // resumes where this one stopped.
        size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        if (r != static_cast<size_t>(-1)) {
            irreversible += r;
        } else if (errno == E2BIG) {
            Grow(buffer, outPtr, outLeft);
        } else {
            return false;
        }
    }
    // A call without input flushes what the converter still holds, and this too can run out of
    // room.
    while (iconv(cd, nullptr, nullptr, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
        if (errno != E2BIG) return false;
        Grow(buffer, outPtr, outLeft);
    }
    if (irreversible != 0) return false;
    buffer.resize(buffer.size() - outLeft);
    out.swap(buffer);
    return true;
}

} // namespace

std::string FormatString(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string result = FormatV(format, args);
    va_end(args);
    return result;
}

std::string FormatUtf8(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string result = FormatV(format, args);
    va_end(args);
    return GbkToUtf8(result);
}

std::string GbkToUtf8(const std::string& gbk) {
    if (gbk.empty()) return gbk;
    iconv_t cd = iconv_open("UTF-8", "GBK");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        fputs("UTF-8 parsing failed(iconv_open error)\n", stdout);
        return gbk;
    }
    std::string utf8;
    bool ok = ConvertGbk(cd, gbk, utf8);
    // Closed before the result is examined, so success and failure both release the descriptor.
    iconv_close(cd);
    if (!ok) {
        fputs("UTF-8 parsing failed(iconv error)", stdout);
        return gbk;
    }
    return utf8;
}

void ShortenNumber(std::string& out, int n) {
    // The sign is in GBK bytes, hence FormatUtf8. 123456 becomes 12 and the sign, the remainder
    // dropped; negative numbers are written in full.
    if (n > 99999)
        out = FormatUtf8("%s%d%s", "", n / 10000, "\xCD\xF2");
    else
        out = FormatString("%d", n);
}

// Judged by the lead byte alone; the position must be the start of a character, as a continuation
// byte would count as 2.
int Utf8CharLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    return 4;
}

void TruncateByWidth(std::string& text, int limit) {
    // A limit of at least the byte length leaves the text whole: "abc" with 3 stays, while "abcd"
    // with 3 becomes "ab".
    if (text.empty() || limit < 0 || static_cast<size_t>(limit) >= text.size()) return;
    int width = 0;
    size_t i = 0;
    while (i < text.size()) {
        int len = Utf8CharLength(static_cast<unsigned char>(text[i]));
        width += len == 1 ? 1 : 2;
        if (width >= limit) {
            text.erase(i);
            return;
        }
        i += len;
    }
}

std::string BrToNewline(const std::string& text) {
    static const std::string tag = "<br>";
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        // Near the end fewer than four bytes are left to compare, which counts as a difference.
        if (text.compare(i, tag.size(), tag) == 0) {
            out += '\n';
            i += tag.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

int CountLines(const std::string& text) {
    if (text.empty()) return 0;
    int lines = 1;
    for (char c : text)
        if (c == '\n') ++lines;
    return lines;
}

void SplitString(const std::string& text, std::vector<std::string>& out, const std::string& delimiter) {
    if (text.empty()) return;
    if (delimiter.empty()) {
        out.push_back(text);
        return;
    }
    size_t start = 0;
    for (;;) {
        size_t found = text.find(delimiter, start);
        if (found == std::string::npos) {
            out.push_back(text.substr(start));
            return;
        }
        out.push_back(text.substr(start, found - start));
        // The find lies inside the text, so start is at most its length and substr stays in range;
        // "a," split at a comma ends with an empty piece.
        start = found + 1;
    }
}

void SplitInts(const std::string& text, std::vector<int32_t>& out, const std::string& delimiter) {
    std::vector<std::string> pieces;
    SplitString(text, pieces, delimiter);
    // Empty pieces become 0, so numbers keep their positions: "5,,7" gives 5, 0, 7.
    for (const std::string& piece : pieces) out.push_back(Int32OrDefault(piece.c_str(), 0));
}
