#pragma once
#include <cstdint>
#include <functional>
#include <string>

class TiXmlDocument;
class TiXmlElement;
class TiXmlNode;

namespace xmlfile {

// Replaces `path` with the document's text: it is written to a file beside it first and renamed over
// the old one, so a failed save leaves the previous file as it was. Returns false on any failure.
bool SaveDocument(const TiXmlDocument& doc, const std::string& path);

// The attribute's text, or an empty text when it is absent.
std::string Attr(const TiXmlElement& element, const char* name);

// The attribute read with TableInt (absent or not a number: 0).
int IntAttr(const TiXmlElement& element, const char* name);

// Calls `visit` with each attribute's name and text, in document order (a repeated name is seen
// each time, so the last one wins when the visitor stores it).
void ForEachAttr(const TiXmlElement& element, const std::function<void(const char* name, const char* value)>& visit);

// Calls `visit` with each child element, in document order; with `tag`, only those of that name.
void ForEachChild(const TiXmlElement& element, const char* tag, const std::function<void(const TiXmlElement&)>& visit);

// Calls `visit` with each child node, elements, comments and texts alike, in document order: for
// tables in which every child holds a place, whatever kind of node it is.
void ForEachNode(const TiXmlNode& parent, const std::function<void(const TiXmlNode&)>& visit);

} // namespace xmlfile

// The leading-integer conversion of the data files: leading blanks, a sign and digits; anything that
// doesn't start as a number gives 0, and so does a null text. A value too large for 32 bits is cut to
// its low 32 bits, as the C library's atoi does on this platform, but without its undefined behaviour.
int32_t TableInt(const char* text);
