/*
 * Turns property list XML into a tree of CCPlistValue and looks values up in it. CCSAXParser
 * reports tags and text to a PlistBuilder, which keeps the open containers on a stack and hands
 * each finished value to the container around it. The outermost container becomes the root, which
 * done moves to the caller once parsing has succeeded. Each read uses its own parser and builder,
 * so no state carries over between files.
 */
#include "engine/sax/CCPlistReader.h"

#include <cstring>

#include "engine/base/CCLog.h"
#include "engine/files/XmlText.h"
#include "engine/sax/CCSAXParser.h"

NS_CC_BEGIN

namespace {

// m_stack and m_stackKeys are pushed and popped together, one key per open container. Once
// m_tooDeep is set the callbacks ignore the rest of the input and done refuses the result.
class PlistBuilder : public CCSAXDelegator {
public:
    void startElement(void*, const char* name, const char**) override {
        if (m_tooDeep) return;
        // Drops the white space between tags, which would otherwise end up in front of the next
        // value's text.
        m_text.clear();
        if (std::strcmp(name, "dict") == 0 || std::strcmp(name, "array") == 0) {
            // The tree frees itself recursively: a file nested without end would overflow the stack.
            if (m_stack.size() >= static_cast<size_t>(kMaxXmlDepth)) {
                m_tooDeep = true;
                return;
            }
            CCPlistValue v;
            v.type = name[0] == 'd' ? CCPlistValue::kDict : CCPlistValue::kArray;
            m_stack.push_back(std::move(v));
            // Keys inside the container overwrite m_pendingKey, so its own is put aside: a dict
            // under "frames" that holds "a" gets "frames" back when it closes.
            m_stackKeys.push_back(m_pendingKey);
            m_pendingKey.clear();
        }
    }

    void endElement(void*, const char* name) override {
        if (m_tooDeep) return;
        if (std::strcmp(name, "key") == 0) {
            m_pendingKey = m_text;
        } else if (std::strcmp(name, "dict") == 0 || std::strcmp(name, "array") == 0) {
            if (m_stack.empty()) return;
            CCPlistValue v = std::move(m_stack.back());
            m_stack.pop_back();
            // Must come before add, which files the container under m_pendingKey.
            m_pendingKey = m_stackKeys.back();
            m_stackKeys.pop_back();
            add(std::move(v));
        } else {
            CCPlistValue v;
            if (std::strcmp(name, "string") == 0) v.type = CCPlistValue::kString;
            else if (std::strcmp(name, "integer") == 0) v.type = CCPlistValue::kInteger;
            else if (std::strcmp(name, "real") == 0) v.type = CCPlistValue::kReal;
            else if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
                v.type = CCPlistValue::kBool;
                // These elements carry no text, so the tag name becomes the value's text.
                m_text = name;
            } else {
                return;  // plist, data, date: not used by the sheets
            }
            v.text = m_text;
            add(std::move(v));
        }
        m_text.clear();
    }

    void textHandler(void*, const char* s, int len) override {
        // A parser may deliver one text in several pieces, so they are joined; s is read by
        // length, not to a terminator.
        if (!m_tooDeep) m_text.append(s, static_cast<size_t>(len));
    }

    // Call once, after parsing: the tree is moved out, not copied. On failure out is left as it
    // was.
    bool done(CCPlistValue* out) {
        if (m_tooDeep) {
            CCLog("plist refused: containers nested deeper than %d levels", kMaxXmlDepth);
            return false;
        }
        if (!m_hasRoot) return false;
        *out = std::move(m_root);
        return true;
    }

private:
    void add(CCPlistValue v) {
        if (m_stack.empty()) {
            // Only the first outermost container is kept; a bare value outside any container is
            // dropped.
            if (!m_hasRoot && (v.type == CCPlistValue::kDict || v.type == CCPlistValue::kArray)) {
                m_root = std::move(v);
                m_hasRoot = true;
            }
            return;
        }
        CCPlistValue& parent = m_stack.back();
        // Key and value are added together, so keys[i] belongs to values[i]; arrays leave keys
        // empty.
        if (parent.type == CCPlistValue::kDict) parent.keys.push_back(m_pendingKey);
        parent.values.push_back(std::move(v));
        m_pendingKey.clear();
    }

    std::vector<CCPlistValue> m_stack;
    std::vector<std::string> m_stackKeys;  // the key each open container will be stored under
    std::string m_pendingKey;
    std::string m_text;
    CCPlistValue m_root;
    bool m_hasRoot = false;
    bool m_tooDeep = false;
};

} // namespace

// Scans in file order, so the first of two equal keys wins. The pointer leads into this value's
// own storage and holds only while that is unchanged.
const CCPlistValue* CCPlistValue::find(const std::string& key) const {
    if (type != kDict) return nullptr;
    for (size_t i = 0; i < keys.size() && i < values.size(); ++i) {
        if (keys[i] == key) return &values[i];
    }
    return nullptr;
}

// The default covers a missing key or a container; an empty string element gives empty text
// instead.
std::string CCPlistValue::textFor(const std::string& key, const std::string& defaultText) const {
    const CCPlistValue* v = find(key);
    if (!v || v->type == kDict || v->type == kArray) return defaultText;
    return v->text;
}

bool CCReadPlistFile(const char* pszPath, CCPlistValue* out) {
    CCSAXParser parser;
    PlistBuilder builder;
    parser.setDelegator(&builder);
    // Tested left to right: a null out prevents parsing, and a failed parse never reaches done, so
    // no partial tree gets out.
    return out && parser.parse(pszPath) && builder.done(out);
}

bool CCReadPlistData(const char* pData, unsigned int uLength, CCPlistValue* out) {
    CCSAXParser parser;
    PlistBuilder builder;
    parser.setDelegator(&builder);
    return out && parser.parse(pData, uLength) && builder.done(out);
}

NS_CC_END
