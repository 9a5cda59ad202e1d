#pragma once
#include <cstdint>
#include <string>

class TiXmlDocument;

// Reads and parses one table file with the missing-file alert on. False (and a log line for a parse
// failure) when the file can't be read or isn't well-formed XML; the caller then keeps an empty table.
bool LoadTableDocument(const std::string& path, TiXmlDocument& doc);

// The leading-integer conversion of the table files: leading blanks, a sign and digits; anything that
// doesn't start as a number gives 0. A null text gives 0.
int32_t TableInt(const char* text);
