#pragma once
#include <string>

class TiXmlDocument;
class TiXmlElement;

namespace xmlfile {

// Replaces `path` with the document's text: it is written to a file beside it first and renamed over
// the old one, so a failed save leaves the previous file as it was. Returns false on any failure.
bool SaveDocument(const TiXmlDocument& doc, const std::string& path);

// The attribute's text, or an empty text when it is absent.
std::string Attr(const TiXmlElement& element, const char* name);

// The attribute read with the C library's leading-integer conversion (absent or not a number: 0).
int IntAttr(const TiXmlElement& element, const char* name);

} // namespace xmlfile
