/*
 * Reads the quick-chat table into one vector, in file order, and answers sentence, phrase and face
 * queries by scanning it. The constructor fills the table; the two list getters copy matching
 * entries into member vectors and hand those out by reference. The scans share one cap from
 * VisibleCount, so they agree on which entries exist.
 */
#include "data/quickchat/QuickChatManager.h"

#include <tinyxml.h>

#include "data/DataFile.h"
#include "data/xml/XmlFile.h"

namespace {
const char kQuickChatFile[] = "QuickChat.xml";
const uint32_t kLastPhraseId = 100;
const size_t kMaxEntries = 65535;
}

// Only the bundle holds the phrases: the resource update never replaces them.
QuickChatManager::QuickChatManager() { Load(BundleFilePath(kQuickChatFile)); }

QuickChatManager::~QuickChatManager() = default;

int QuickChatManager::Load(const std::string& path)
{
    // All three vectors are emptied before the read, so a failed load leaves no old entries
    // behind.
    entries.clear();
    phrases.clear();
    faces.clear();
    TiXmlDocument doc;
    if (!LoadXmlFile(path, doc)) {
        return 0;
    }
    const TiXmlElement* root = doc.RootElement();  // LoadXmlFile refuses a document without one
    for (const TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        QuickChatEntry entry;
        entry.id = TableInt(e->Attribute("id"));
        if (const char* sentence = e->Attribute("sentence")) {
            entry.sentence = sentence;
        }
        entries.push_back(entry);
    }
    return entries.empty() ? 0 : 1;
}

size_t QuickChatManager::VisibleCount() const
{
    return entries.size() < kMaxEntries ? entries.size() : kMaxEntries;
}

std::string QuickChatManager::GetSentence(int32_t id)
{
    const size_t count = VisibleCount();
    for (size_t i = 0; i < count; ++i) {
        // An entry with the right id but no text does not end the search, so a later duplicate can
        // still supply the sentence.
        if (entries[i].id == id && !entries[i].sentence.empty()) {
            return entries[i].sentence;
        }
    }
    return std::string();
}

uint16_t QuickChatManager::GetCount()
{
    return static_cast<uint16_t>(entries.size());
}

const std::vector<QuickChatEntry>& QuickChatManager::GetPhrases()
{
    phrases.clear();
    const size_t count = VisibleCount();
    for (size_t i = 0; i < count; ++i) {
        // The cast moves negative ids to the top of the range: -1 becomes 4294967295, fails this
        // test and is picked up by GetFaces.
        if (static_cast<uint32_t>(entries[i].id) <= kLastPhraseId) {
            phrases.push_back(entries[i]);
        }
    }
    return phrases;
}

const std::vector<QuickChatEntry>& QuickChatManager::GetFaces()
{
    faces.clear();
    const size_t count = VisibleCount();
    for (size_t i = 0; i < count; ++i) {
        if (static_cast<uint32_t>(entries[i].id) > kLastPhraseId) {
            faces.push_back(entries[i]);
        }
    }
    return faces;
}
