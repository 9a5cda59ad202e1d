/*
 * Turns an XML buffer or file into start, end and text events for a delegate, making a new expat
 * parser for each parse. expat calls the file-local functions, which forward to the static
 * methods; those get the CCSAXParser back from the context pointer and call its delegate. The
 * delegate is held as a plain pointer, so it must stay alive while a parse runs.
 */
#include "engine/sax/CCSAXParser.h"

#include <memory>
#include <strings.h>

#include <expat.h>

#include "engine/base/CCLog.h"
#include "engine/files/CCFileUtils.h"

NS_CC_BEGIN

namespace {

// expat hands its own user data to the callbacks; the delegate sees the parser as its context.
void XMLCALL onStart(void* parser, const XML_Char* name, const XML_Char** atts) {
    CCSAXParser::startElement(parser, name, atts);
}
void XMLCALL onEnd(void* parser, const XML_Char* name) { CCSAXParser::endElement(parser, name); }
void XMLCALL onText(void* parser, const XML_Char* s, int len) { CCSAXParser::textHandler(parser, s, len); }

// Frees the expat parser on every way out of parse, the failing one included.
struct ParserDeleter {
    void operator()(XML_Parser p) const { XML_ParserFree(p); }
};

} // namespace

CCSAXParser::CCSAXParser() : m_pDelegator(nullptr), m_encoding("UTF-8"), m_hasEncoding(true) {}

// The members change only after a match, so an unknown name leaves the earlier choice in force.
// Case is ignored: "utf-8" is stored as "UTF-8".
bool CCSAXParser::init(const char* pszEncoding) {
    if (!pszEncoding) {
        m_hasEncoding = false;
        return true;
    }
    static const char* known[] = {"UTF-8", "UTF-16", "ISO-8859-1", "US-ASCII"};
    for (const char* k : known) {
        if (strcasecmp(k, pszEncoding) == 0) {
            m_encoding = k;
            m_hasEncoding = true;
            return true;
        }
    }
    CCLog("SAX parser: unknown encoding %s", pszEncoding);
    return false;
}

void CCSAXParser::setDelegator(CCSAXDelegator* pDelegator) { m_pDelegator = pDelegator; }

bool CCSAXParser::parse(const char* pXMLData, unsigned int uDataLength) {
    // A name given here overrides the encoding in the document's own XML declaration; null lets
    // expat work it out from the document.
    std::unique_ptr<XML_ParserStruct, ParserDeleter> parser(
        XML_ParserCreate(m_hasEncoding ? m_encoding.c_str() : nullptr));
    if (!parser) return false;
    XML_SetUserData(parser.get(), this);
    XML_SetElementHandler(parser.get(), onStart, onEnd);
    XML_SetCharacterDataHandler(parser.get(), onText);
    // The final 1 says that no more data follows, so unclosed elements and empty input are
    // reported as errors. Null data is parsed as zero bytes and therefore fails.
    if (XML_Parse(parser.get(), pXMLData ? pXMLData : "", static_cast<int>(pXMLData ? uDataLength : 0), 1) !=
        XML_STATUS_OK) {
        CCLog("SAX parser: %s at line %lu", XML_ErrorString(XML_GetErrorCode(parser.get())),
              static_cast<unsigned long>(XML_GetCurrentLineNumber(parser.get())));
        return false;
    }
    return true;
}

bool CCSAXParser::parse(const char* pszFile) {
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> data(CCFileUtils::sharedFileUtils()->getFileData(pszFile, "rb", &size));
    if (!data) return false;
    // expat takes an int length.
    if (size > 0x7fffffffUL) return false;
    return parse(reinterpret_cast<const char*>(data.get()), static_cast<unsigned int>(size));
}

// Null without a context or a delegate; the three handlers then drop the event, so such a parse
// only checks that the XML is well-formed.
CCSAXDelegator* CCSAXParser::delegator(void* ctx) {
    return ctx ? static_cast<CCSAXParser*>(ctx)->m_pDelegator : nullptr;
}

void CCSAXParser::startElement(void* ctx, const char* name, const char** atts) {
    // Replaces a null list with an empty one, so a delegate can walk atts without a null check.
    static const char* noAtts[] = {nullptr};
    if (CCSAXDelegator* d = delegator(ctx)) d->startElement(ctx, name, atts ? atts : noAtts);
}

void CCSAXParser::endElement(void* ctx, const char* name) {
    if (CCSAXDelegator* d = delegator(ctx)) d->endElement(ctx, name);
}

void CCSAXParser::textHandler(void* ctx, const char* s, int len) {
    if (CCSAXDelegator* d = delegator(ctx)) d->textHandler(ctx, s, len);
}

NS_CC_END
