#pragma once
#include <cstddef>
#include <tinyxml.h>

// Every XML text the program reads goes to TinyXML through here. The library (2.6) steps over its
// terminating NUL when the text ends, or meets its first NUL, inside a UTF-8 sequence and reads on
// past its buffer; and it recurses once per nesting level, so a deep enough file (a download, a
// damaged disk) overflows the stack. The text is cut at its first NUL (the library reads no
// further in any case) and padded with NULs beyond the longest step it takes; a document nested
// deeper than kMaxXmlDepth is refused before parsing.
constexpr int kMaxXmlDepth = 256;

// The deepest element nesting in the text, counted by a scan of its tags (comments, declarations,
// CDATA and quoted attribute values are skipped; an unclosed element counts as open to the end).
int XmlNestingDepth(const char* data, size_t size);

// Parses `size` bytes (not necessarily NUL-terminated) into `doc`. False, with a log line naming
// `name`, for a document nested too deep; otherwise the library's verdict (doc.Error()).
bool ParseXmlText(TiXmlDocument& doc, const char* data, size_t size, const char* name,
                  TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING);
