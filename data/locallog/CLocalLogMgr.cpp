/*
 * Keeps four histories per user, each both as a deque and as an XML document that is saved after
 * an addition. LoadForUser comes first: it sets the uid that the file names are built from,
 * empties everything and reads the four files, writing a fresh one where a file can't be used.
 * Each Add method then appends an element to its document, reads the entry back into the queue,
 * trims the oldest and saves. Queue and document must stay in step, since removal goes by
 * position.
 */
#include "data/locallog/CLocalLogMgr.h"

#include <cstdio>
#include <ctime>
#include <utility>

#include "data/DataFile.h"
#include "data/xml/XmlFile.h"

using xmlfile::Attr;
using xmlfile::IntAttr;

namespace {

const char kSpeakerFile[] = "speaker.xml";
const char kBuyFile[] = "itemLog.xml";
const char kPersonFile[] = "person_log.xml";
const char kSynthesisFile[] = "synthesis_log.xml";

CLocalLogMgr* s_instance = nullptr;

// Loads the file (no alert when it is missing); true when it parsed and its root carries a "ver" of
// 1 or more. Anything else is not read at all, so a damaged file never leaves half its entries in
// memory.
bool LoadCurrent(TiXmlDocument& doc, const std::string& path) {
    if (!LoadXmlFile(path, doc, false)) return false;
    const TiXmlElement* root = doc.RootElement();
    int ver = 0;
    return root && root->QueryIntAttribute("ver", &ver) == TIXML_SUCCESS && ver >= 1;
}

// Replaces the document by an empty log and writes it out at once.
void Recreate(TiXmlDocument& doc, const std::string& path, bool withBuyLog) {
    doc = TiXmlDocument();
    TiXmlElement root("root");
    root.SetAttribute("ver", "1");
    // Purchases sit one level deeper than the other logs, and AddBuyLog does nothing without this
    // element.
    if (withBuyLog) root.InsertEndChild(TiXmlElement("BuyLog"));
    doc.InsertEndChild(root);
    xmlfile::SaveDocument(doc, path);
}

// Counts only children with the given tag, so n matches the queue index even when other nodes
// stand between them. When there are too few matches, nothing is removed.
void RemoveNthChild(TiXmlElement* parent, const char* tag, size_t n) {
    for (TiXmlElement* e = parent->FirstChildElement(tag); e; e = e->NextSiblingElement(tag)) {
        // The comparison comes before the decrease: with n = 2, two elements pass and the third is
        // removed.
        if (n-- == 0) {
            parent->RemoveChild(e);
            // RemoveChild deletes e, so the loop must not go on to its sibling.
            return;
        }
    }
}

// The queue and the document always hold the same entries in the same order, so removing the
// oldest entry from one removes the first matching element from the other.
template <class Entry>
void TrimOldest(std::deque<Entry>& queue, size_t limit, TiXmlElement* parent, const char* tag) {
    // At most one entry goes per call, which suits one addition: with a limit of 15, a 16th entry
    // brings the size back to 15.
    if (queue.size() <= limit) return;
    queue.pop_front();
    RemoveNthChild(parent, tag, 0);
}

SpeakerLogEntry ReadSpeaker(const TiXmlElement& e) {
    SpeakerLogEntry entry;
    entry.str = Attr(e, "str");
    entry.color = Attr(e, "color");
    entry.time = IntAttr(e, "time");
    return entry;
}

BuyLogEntry ReadBuy(const TiXmlElement& e) {
    BuyLogEntry entry;
    entry.time = IntAttr(e, "time");
    entry.itemId = IntAttr(e, "itemId");
    entry.num = IntAttr(e, "num");
    return entry;
}

PersonLogEntry ReadPerson(const TiXmlElement& e) {
    PersonLogEntry entry;
    entry.itemId = IntAttr(e, "itemId");
    entry.logtype = IntAttr(e, "logtype");
    entry.name = Attr(e, "name");
    entry.time = IntAttr(e, "time");
    entry.num = IntAttr(e, "num");
    return entry;
}

SynthesisLogEntry ReadSynthesis(const TiXmlElement& e) {
    SynthesisLogEntry entry;
    entry.time = IntAttr(e, "time");
    entry.synthesisId = IntAttr(e, "synthesisId");
    entry.successFlag = IntAttr(e, "successFlag");
    return entry;
}

} // namespace

// Created at first use, and the folder is fixed then. After DestroyInstance a later call builds a
// new object with no user loaded.
CLocalLogMgr* CLocalLogMgr::GetInstance() {
    if (!s_instance) s_instance = new CLocalLogMgr(WritableFilePath(""));
    return s_instance;
}

void CLocalLogMgr::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

CLocalLogMgr::CLocalLogMgr(std::string folder) : m_folder(std::move(folder)) {}

std::string CLocalLogMgr::FileName(int32_t uid, const char* baseName) {
    char name[256];
    // User 12 and speaker.xml give 12_speaker.xml; snprintf cuts the name at 255 characters.
    std::snprintf(name, sizeof name, "%d_%s", static_cast<int>(uid), baseName);
    return name;
}

void CLocalLogMgr::SetClock(Clock clock) { m_clock = std::move(clock); }

std::string CLocalLogMgr::PathOf(const char* baseName) const { return m_folder + FileName(uid, baseName); }

int32_t CLocalLogMgr::Now() const {
    // An unset std::function tests as false, so the system time is used until SetClock gives a
    // source.
    return m_clock ? m_clock() : static_cast<int32_t>(std::time(nullptr));
}

int CLocalLogMgr::LoadForUser(int32_t newUid) {
    if (newUid == uid) return 0;
    // Set before the loads, because PathOf builds the file names from it.
    uid = newUid;
    userLoaded = true;
    speakerLogs.clear();
    buyLogs.clear();
    personLogs.clear();
    synthesisLogs.clear();
    // The documents are emptied along with the queues, so that nothing of the previous user's is
    // written into the new user's files.
    m_speakerDoc = TiXmlDocument();
    m_buyDoc = TiXmlDocument();
    m_personDoc = TiXmlDocument();
    m_synthesisDoc = TiXmlDocument();
    LoadSpeaker();
    LoadBuy();
    LoadPerson();
    LoadSynthesis();
    return 1;
}

void CLocalLogMgr::LoadSpeaker() {
    const std::string path = PathOf(kSpeakerFile);
    if (!LoadCurrent(m_speakerDoc, path)) return Recreate(m_speakerDoc, path, false);
    for (const TiXmlElement* e = m_speakerDoc.RootElement()->FirstChildElement("msg"); e;
         e = e->NextSiblingElement("msg"))
        speakerLogs.push_back(ReadSpeaker(*e));
}

void CLocalLogMgr::LoadBuy() {
    const std::string path = PathOf(kBuyFile);
    // A root without BuyLog ends as null too, so such a file is recreated like a damaged one.
    const TiXmlElement* buyLog =
        LoadCurrent(m_buyDoc, path) ? m_buyDoc.RootElement()->FirstChildElement("BuyLog") : nullptr;
    if (!buyLog) return Recreate(m_buyDoc, path, true);
    for (const TiXmlElement* e = buyLog->FirstChildElement("buy"); e; e = e->NextSiblingElement("buy"))
        buyLogs.push_back(ReadBuy(*e));
}

void CLocalLogMgr::LoadPerson() {
    const std::string path = PathOf(kPersonFile);
    if (!LoadCurrent(m_personDoc, path)) return Recreate(m_personDoc, path, false);
    for (const TiXmlElement* e = m_personDoc.RootElement()->FirstChildElement("log"); e;
         e = e->NextSiblingElement("log"))
        personLogs.push_back(ReadPerson(*e));
}

void CLocalLogMgr::LoadSynthesis() {
    const std::string path = PathOf(kSynthesisFile);
    if (!LoadCurrent(m_synthesisDoc, path)) return Recreate(m_synthesisDoc, path, false);
    for (const TiXmlElement* e = m_synthesisDoc.RootElement()->FirstChildElement("log"); e;
         e = e->NextSiblingElement("log"))
        synthesisLogs.push_back(ReadSynthesis(*e));
}

void CLocalLogMgr::AddSpeakerLog(const char* str, int32_t color) {
    if (!userLoaded) return;
    TiXmlElement* root = m_speakerDoc.RootElement();
    if (!root) return;
    const std::string text = str ? str : "";
    // A repeated text moves to the newest place: after A, B, C, adding A again gives B, C, A. The
    // old entry leaves the queue and the document at the same index i, and only the first match
    // goes.
    for (size_t i = 0; i < speakerLogs.size(); ++i) {
        if (speakerLogs[i].str == text) {
            speakerLogs.erase(speakerLogs.begin() + static_cast<std::ptrdiff_t>(i));
            RemoveNthChild(root, "msg", i);
            break;
        }
    }
    TiXmlElement msg("msg");
    msg.SetAttribute("str", text);
    msg.SetAttribute("time", Now());
    msg.SetAttribute("color", color);
    TiXmlNode* added = root->InsertEndChild(msg);
    if (!added) return;
    // Read back from the document, so the entry has the form a load would give it, with the colour
    // number as text.
    speakerLogs.push_back(ReadSpeaker(*added->ToElement()));
    TrimOldest(speakerLogs, kSpeakerLimit, root, "msg");
    xmlfile::SaveDocument(m_speakerDoc, PathOf(kSpeakerFile));
}

void CLocalLogMgr::AddPersonLog(int32_t logtype, const char* name, int32_t itemId, int32_t num) {
    if (!userLoaded) return;
    TiXmlElement* root = m_personDoc.RootElement();
    if (!root) return;
    TiXmlElement log("log");
    log.SetAttribute("logtype", logtype);
    log.SetAttribute("name", name ? name : "");
    log.SetAttribute("itemId", itemId);
    log.SetAttribute("num", num);
    log.SetAttribute("time", Now());
    // InsertEndChild stores a copy of log and returns that copy, or null on failure, in which case
    // neither the queue nor the file changes.
    TiXmlNode* added = root->InsertEndChild(log);
    if (!added) return;
    personLogs.push_back(ReadPerson(*added->ToElement()));
    TrimOldest(personLogs, kLogLimit, root, "log");
    xmlfile::SaveDocument(m_personDoc, PathOf(kPersonFile));
}

void CLocalLogMgr::AddBuyLog(int32_t itemId, int32_t num) {
    if (!userLoaded) return;
    TiXmlElement* root = m_buyDoc.RootElement();
    TiXmlElement* buyLog = root ? root->FirstChildElement("BuyLog") : nullptr;
    if (!buyLog) return;
    TiXmlElement buy("buy");
    buy.SetAttribute("itemId", itemId);
    buy.SetAttribute("num", num);
    buy.SetAttribute("time", Now());
    TiXmlNode* added = buyLog->InsertEndChild(buy);
    if (!added) return;
    buyLogs.push_back(ReadBuy(*added->ToElement()));
    // The parent is buyLog, not root: root has the buy elements one level down, so nothing would
    // be found there and queue and document would drift apart.
    TrimOldest(buyLogs, kLogLimit, buyLog, "buy");
    xmlfile::SaveDocument(m_buyDoc, PathOf(kBuyFile));
}

void CLocalLogMgr::AddSynthesisLog(int32_t synthesisId, int32_t successFlag) {
    if (!userLoaded) return;
    TiXmlElement* root = m_synthesisDoc.RootElement();
    if (!root) return;
    TiXmlElement log("log");
    log.SetAttribute("synthesisId", synthesisId);
    log.SetAttribute("successFlag", successFlag);
    log.SetAttribute("time", Now());
    TiXmlNode* added = root->InsertEndChild(log);
    if (!added) return;
    synthesisLogs.push_back(ReadSynthesis(*added->ToElement()));
    // Trimming comes before saving, so the file already lacks the entry that was dropped.
    TrimOldest(synthesisLogs, kLogLimit, root, "log");
    xmlfile::SaveDocument(m_synthesisDoc, PathOf(kSynthesisFile));
}
