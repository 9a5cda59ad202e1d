#pragma once
#include <string>

#include "engine/base/ccMacros.h"

NS_CC_BEGIN

// Receives the events of a CCSAXParser. ctx is the parser that reports the event.
class CCSAXDelegator {
public:
    virtual ~CCSAXDelegator() {}
    // atts: name/value pairs, ended by a null pointer.
    virtual void startElement(void* ctx, const char* name, const char** atts) = 0;
    virtual void endElement(void* ctx, const char* name) = 0;
    // s is not terminated; len bytes of UTF-8, possibly one piece of a longer text.
    virtual void textHandler(void* ctx, const char* s, int len) = 0;
};

// An event-driven XML reader (expat underneath).
class CCSAXParser {
public:
    CCSAXParser();

    // Chooses the document encoding ("UTF-8", "UTF-16", "ISO-8859-1" or "US-ASCII"; null lets the
    // document say). False for an encoding the reader does not know.
    bool init(const char* pszEncoding);
    void setDelegator(CCSAXDelegator* pDelegator);

    // False when the data is not well-formed XML; the events up to the fault have been delivered.
    bool parse(const char* pXMLData, unsigned int uDataLength);
    // Reads the file through CCFileUtils::getFileData; false when it can't be read or parsed.
    bool parse(const char* pszFile);

    static void startElement(void* ctx, const char* name, const char** atts);
    static void endElement(void* ctx, const char* name);
    static void textHandler(void* ctx, const char* s, int len);

private:
    static CCSAXDelegator* delegator(void* ctx);

    CCSAXDelegator* m_pDelegator;
    std::string m_encoding;
    bool m_hasEncoding;
};

NS_CC_END
