/*
 * Keeps settings as strings in a map that is loaded once from an XML file and written back as a
 * whole. The typed getters and setters only convert; find and set do the map access under m_mutex.
 * A set marks the store dirty, flush() writes it out, and the destructor writes only if changes
 * are still pending. The path is fixed at construction, so a new writable folder takes effect only
 * after purgeSharedUserDefault().
 */
#include "engine/files/CCUserDefault.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include <tinyxml.h>
#include <unistd.h>

#include "engine/base/CCLog.h"
#include "engine/base/NumberText.h"
#include "engine/files/CCFileUtils.h"
#include "engine/files/XmlText.h"

NS_CC_BEGIN

namespace {

const char* kFileName = "UserDefault.xml";
const char* kRoot = "userDefaultRoot";
// Keys and values are attributes: any key text is kept (element names could not hold it) and
// attribute values keep their spaces, which element text would have condensed.
const char* kItem = "item";
const char* kKeyAttr = "key";
const char* kValueAttr = "value";

std::mutex g_instanceMutex;
CCUserDefault* g_instance = nullptr;

// The longest text is a negative %.17g with a three-digit exponent, 24 characters, so 64 bytes
// hold any value in the two formats used here.
std::string format(const char* fmt, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, v);
    return buf;
}

} // namespace

CCUserDefault* CCUserDefault::sharedUserDefault() {
    // The file is loaded under this lock, so a second thread waits for a filled map.
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (!g_instance) {
        g_instance = new CCUserDefault(getXMLFilePath());
    }
    return g_instance;
}

void CCUserDefault::purgeSharedUserDefault() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    // The destructor writes pending changes while the lock is held, so a new store can't read the
    // file before they are in it.
    delete g_instance;
    g_instance = nullptr;
}

std::string CCUserDefault::getXMLFilePath() {
    return CCFileUtils::sharedFileUtils()->getWriteablePath() + kFileName;
}

bool CCUserDefault::isXMLFileExist() { return CCFileUtils::sharedFileUtils()->isFileExist(getXMLFilePath()); }

CCUserDefault::CCUserDefault(const std::string& path) : m_path(path) { load(); }

CCUserDefault::~CCUserDefault() {
    if (m_dirty) writeFile();
}

void CCUserDefault::load() {
    std::ifstream in(m_path, std::ios::binary);
    if (!in) return;  // first run: no settings yet
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();

    TiXmlDocument doc;
    // Byte for byte: values may hold any bytes (GBK names), and a UTF-8 reading would take a
    // stray lead byte together with the closing quote and refuse the whole file.
    const bool parsed = ParseXmlText(doc, text.data(), text.size(), m_path.c_str(), TIXML_ENCODING_LEGACY);
    // The root is tested before its name is read, since a refused text leaves none. On failure the
    // map stays empty, and the next successful write replaces the file.
    const TiXmlElement* root = doc.RootElement();
    if (!parsed || !root || std::strcmp(root->Value(), kRoot) != 0) {
        CCLog("the settings file %s can't be read; using defaults", m_path.c_str());
        return;
    }
    for (const TiXmlElement* e = root->FirstChildElement(kItem); e; e = e->NextSiblingElement(kItem)) {
        const char* key = e->Attribute(kKeyAttr);
        if (!key) continue;
        const char* value = e->Attribute(kValueAttr);
        // A repeated key keeps its last value. A missing value attribute is stored as empty text,
        // which counts as present: getters convert it and don't return the default.
        m_values[key] = value ? value : "";
    }
}

// Copies the value out under the lock, so the caller parses its own string while other threads may
// set the key. On a miss *value is left alone.
bool CCUserDefault::find(const char* pKey, std::string* value) {
    if (!pKey) return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_values.find(pKey);
    if (it == m_values.end()) return false;
    *value = it->second;
    return true;
}

void CCUserDefault::set(const char* pKey, const std::string& value) {
    if (!pKey) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_values[pKey] = value;
    m_dirty = true;
}

bool CCUserDefault::getBoolForKey(const char* pKey, bool defaultValue) {
    std::string v;
    // Only the exact text "true" is true; "1" or "TRUE" reads as false, not as the default.
    return find(pKey, &v) ? v == "true" : defaultValue;
}

int CCUserDefault::getIntegerForKey(const char* pKey, int defaultValue) {
    std::string v;
    // A stored number beyond the int range reads as 0, as a value that is no number does.
    return find(pKey, &v) ? Int32OrDefault(v.c_str(), 0) : defaultValue;
}

float CCUserDefault::getFloatForKey(const char* pKey, float defaultValue) {
    std::string v;
    // strtod takes the leading number: "2.5x" gives 2.5, and text without a number gives 0, not
    // the default.
    return find(pKey, &v) ? static_cast<float>(std::strtod(v.c_str(), nullptr)) : defaultValue;
}

double CCUserDefault::getDoubleForKey(const char* pKey, double defaultValue) {
    std::string v;
    return find(pKey, &v) ? std::strtod(v.c_str(), nullptr) : defaultValue;
}

std::string CCUserDefault::getStringForKey(const char* pKey, const std::string& defaultValue) {
    std::string v;
    return find(pKey, &v) ? v : defaultValue;
}

void CCUserDefault::setBoolForKey(const char* pKey, bool value) { set(pKey, value ? "true" : "false"); }

void CCUserDefault::setIntegerForKey(const char* pKey, int value) { set(pKey, std::to_string(value)); }

// Nine significant digits bring any finite float back unchanged: 0.1f is stored as 0.100000001. A
// double needs the seventeen used below.
void CCUserDefault::setFloatForKey(const char* pKey, float value) { set(pKey, format("%.9g", value)); }

void CCUserDefault::setDoubleForKey(const char* pKey, double value) { set(pKey, format("%.17g", value)); }

void CCUserDefault::setStringForKey(const char* pKey, const std::string& value) { set(pKey, value); }

void CCUserDefault::flush() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // A failed write leaves the store dirty, so the destructor tries again. The lock is held
    // through the disk write, and setters wait for it.
    if (writeFile()) m_dirty = false;
}

// Takes no lock itself: flush() holds m_mutex, and the destructor runs when nobody else may use
// the store. The document owns the linked nodes and frees them.
bool CCUserDefault::writeFile() {
    TiXmlDocument doc;
    doc.LinkEndChild(new TiXmlDeclaration("1.0", "utf-8", ""));
    TiXmlElement* root = new TiXmlElement(kRoot);
    doc.LinkEndChild(root);
    for (const auto& kv : m_values) {
        TiXmlElement* item = new TiXmlElement(kItem);
        item->SetAttribute(kKeyAttr, kv.first.c_str());
        item->SetAttribute(kValueAttr, kv.second.c_str());
        root->LinkEndChild(item);
    }
    TiXmlPrinter printer;
    doc.Accept(&printer);
    const std::string& text = printer.Str();

    std::string tmp = m_path + ".tmp";
    FILE* fp = std::fopen(tmp.c_str(), "wb");
    bool ok = fp != nullptr;
    if (fp) {
        ok = std::fwrite(text.data(), 1, text.size(), fp) == text.size();
        // "&& ok" stands last so that each step runs even after a failure, and the file is closed
        // in any case. fflush must precede fsync, which sees only what has left the stdio buffer;
        // the rename comes last, so the real name never points to half-written text.
        ok = std::fflush(fp) == 0 && ok;
        ok = fsync(fileno(fp)) == 0 && ok;
        ok = std::fclose(fp) == 0 && ok;
    }
    if (ok) ok = std::rename(tmp.c_str(), m_path.c_str()) == 0;
    if (!ok) {
        CCLog("can't write the settings file %s: %s", m_path.c_str(), std::strerror(errno));
        std::remove(tmp.c_str());
    }
    return ok;
}

NS_CC_END
