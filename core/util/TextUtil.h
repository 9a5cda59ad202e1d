#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Text helpers shared by every screen. Literal texts and server texts are GBK; the engine shows
// UTF-8. GBK literals in sources are written as escaped bytes (e.g. "\xCD\xF2" for the ten-thousand
// sign) so that the source file's own encoding does not matter.

// printf-style formatting; the result holds at most 1023 bytes (callers rely on the cut).
std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));

// As FormatString, then GbkToUtf8 of the result: for GBK format literals.
std::string FormatUtf8(const char* format, ...) __attribute__((format(printf, 1, 2)));

// GBK to UTF-8 of any length. An empty text, or one that does not convert cleanly, comes back
// unchanged (and the failure is printed to standard output).
std::string GbkToUtf8(const std::string& gbk);

// Over 99999: the ten-thousands followed by the ten-thousand sign; otherwise the number in full.
void ShortenNumber(std::string& out, int n);

// Cuts a UTF-8 text in place to a display width: ASCII counts 1, any longer character 2. The text
// is cut before the character at which the running width reaches the limit.
void TruncateByWidth(std::string& text, int limit);

// Every "<br>" becomes a newline.
std::string BrToNewline(const std::string& text);

// 0 for an empty text, else 1 + the number of newlines.
int CountLines(const std::string& text);

// Splits at every delimiter, empty pieces included; the scan resumes one byte after each find,
// whatever the delimiter's length. An empty text gives no pieces; an empty delimiter one piece.
void SplitString(const std::string& text, std::vector<std::string>& out, const std::string& delimiter);

// As SplitString, each piece read as a leading decimal int (not a number, or out of the int range: 0).
void SplitInts(const std::string& text, std::vector<int32_t>& out, const std::string& delimiter);

// Bytes of the UTF-8 character starting with this lead byte (1 to 4).
int Utf8CharLength(unsigned char lead);
