#pragma once
#include <string>

class TiXmlDocument;
class TiXmlElement;

namespace xmlfile {

// Reads the file through the engine's file reader (so its missing-file alert applies) and parses it.
// False when the file can't be read or isn't well-formed XML; the document is then not to be used.
bool LoadDocument(TiXmlDocument& doc, const std::string& path);

// Switches the engine's missing-file alert off for its lifetime, then restores what was set.
class QuietFiles {
public:
    QuietFiles();
    ~QuietFiles();
    QuietFiles(const QuietFiles&) = delete;
    QuietFiles& operator=(const QuietFiles&) = delete;

private:
    bool m_wasOn;
};

// The writable folder (ending in "/") followed by name.
std::string WritablePath(const char* name);

// Replaces `path` with the document's text: it is written to a file beside it first and renamed over
// the old one, so a failed save leaves the previous file as it was. Returns false on any failure.
bool SaveDocument(const TiXmlDocument& doc, const std::string& path);

// The attribute's text, or an empty text when it is absent.
std::string Attr(const TiXmlElement& element, const char* name);

// The attribute read with the C library's leading-integer conversion (absent or not a number: 0).
int IntAttr(const TiXmlElement& element, const char* name);

} // namespace xmlfile
