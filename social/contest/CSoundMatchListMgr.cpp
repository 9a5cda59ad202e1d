/*
 * Keeps the contest's two ranked lists in memory and in an XML file, and passes changes on to the
 * open ranking page. RequestList uses the stored lists when their version equals the announced one
 * and otherwise asks the server; the reply arrives in OnListMsg, replaces both lists and is saved.
 * Vote counts are refreshed separately, by user id, and written into the same entries.
 * m_listsUsable is cleared while a list request is out, and m_listsHeld tells that the lists have
 * been filled from the file or the server.
 */
#include "social/contest/CSoundMatchListMgr.h"

#include <tinyxml.h>

#include <algorithm>
#include <set>

#include "core/CGlobalData.h"
#include "core/PacketBuffer.h"
#include "core/PacketReader.h"
#include "data/DataFile.h"
#include "data/xml/XmlFile.h"
#include "engine/cocos2d.h"
#include "social/contest/CGoodVoiceView.h"
#include "social/contest/ContestMessages.h"
#include "social/contest/ContestServices.h"
#include "social/voice/IAudioRecorder.h"
#include "social/voice/VoiceRecords.h"

namespace {
CSoundMatchListMgr* g_instance = nullptr;
const char kFileName[] = "SoundMatchList.xml";

void ReadUsers(const TiXmlElement& list, std::vector<SoundMatchEntry>& out) {
    xmlfile::ForEachChild(list, "user", [&](const TiXmlElement& user) {
        // The rank is not in the file; Parse has SortAndRank work it out after loading.
        SoundMatchEntry entry;
        entry.userId = xmlfile::IntAttr(user, "id");
        entry.votes = xmlfile::IntAttr(user, "vote");
        entry.fileSn = xmlfile::IntAttr(user, "file");
        entry.userName = xmlfile::Attr(user, "userName");
        out.push_back(entry);
    });
}

void WriteUsers(TiXmlElement& list, const std::vector<SoundMatchEntry>& entries) {
    for (const SoundMatchEntry& e : entries) {
        TiXmlElement user("user");
        user.SetAttribute("id", e.userId);
        user.SetAttribute("file", e.fileSn);
        user.SetAttribute("userName", e.userName.c_str());
        user.SetAttribute("vote", e.votes);
        list.InsertEndChild(user);
    }
}

// Reads up to `count` entries; false when the body ran out first (the entries read stay).
bool ReadEntries(PacketReader& reader, int32_t count, std::vector<SoundMatchEntry>& out) {
    for (int32_t i = 0; i < count; ++i) {
        SoundMatchEntry entry;
        reader.ReadI32(entry.userId);
        reader.ReadI32(entry.votes);
        reader.ReadI32(entry.fileSn);
        reader.ReadString(entry.userName);
        // Checked after all four reads, so an entry cut off in the middle is not added. A count of
        // zero or less reads nothing and succeeds.
        if (!reader.Ok()) return false;
        out.push_back(entry);
    }
    return true;
}

// The caller puts the wanted userId into entry; a match overwrites the whole entry and a miss
// leaves it as it was.
bool Find(const std::vector<SoundMatchEntry>& list, SoundMatchEntry& entry) {
    for (const SoundMatchEntry& e : list) {
        if (e.userId == entry.userId) {
            entry = e;
            return true;
        }
    }
    return false;
}

// Stops at the first match and ignores an id that isn't in the list, so OnVoteCountsMsg can offer
// each count to both lists.
void SetVotes(std::vector<SoundMatchEntry>& list, int32_t userId, int32_t votes) {
    for (SoundMatchEntry& e : list) {
        if (e.userId == userId) {
            e.votes = votes;
            return;
        }
    }
}
} // namespace

CSoundMatchListMgr* CSoundMatchListMgr::GetInstance() {
    if (!g_instance) g_instance = new CSoundMatchListMgr();
    return g_instance;
}

void CSoundMatchListMgr::DestroyInstance() {
    delete g_instance;
    g_instance = nullptr;
}

bool CSoundMatchListMgr::HasInstance() { return g_instance != nullptr; }

CSoundMatchListMgr::CSoundMatchListMgr()
    : m_doc(new TiXmlDocument()),
      m_path(cocos2d::CCFileUtils::sharedFileUtils()->getWriteablePath() + kFileName),
      m_lastRefresh(contest::NowSeconds()) {}

CSoundMatchListMgr::~CSoundMatchListMgr() {
    // Vote counts received since the last save reach the file here. Without the check, a store
    // that was never filled would overwrite the file with empty lists.
    if (m_listsHeld) Save();
}

// Most votes first. The stable sort keeps ties in their earlier order, and they still get
// different ranks: votes 5, 9, 5 become 9, 5, 5 with ranks 1, 2, 3.
void CSoundMatchListMgr::SortAndRank(std::vector<SoundMatchEntry>& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const SoundMatchEntry& a, const SoundMatchEntry& b) { return a.votes > b.votes; });
    int32_t rank = 1;
    for (SoundMatchEntry& e : list) e.rank = rank++;
}

void CSoundMatchListMgr::SetAnnouncedVersion(int32_t version) {
    m_announcedVersion = version;
    // A request the server never answered must not keep the lists away for the rest of the run.
    m_listsUsable = true;
}

// Returns 1 when the lists can be used at once and 0 when the server's reply has to come first.
int CSoundMatchListMgr::RequestList() {
    const long now = contest::NowSeconds();
    if (!m_listsUsable) {
        // While a request is out, further calls send nothing until kListRequestRetry seconds have
        // passed; then the stored lists are tried again before a new request.
        if (now - m_requestSentAt < kListRequestRetry) return 0;
        m_listsUsable = true;
    }
    if (!Parse()) {
        m_listsUsable = false;
        m_requestSentAt = now;
        CGlobalData::GetInstance()->SendMsg(contestmsg::kMain, contestmsg::kSubListRequest, nullptr, 0);
        return 0;
    }
    if (now - m_lastRefresh >= kRefreshAfter) {
        // Moved on when the request is sent, not when it is answered, so calls that follow closely
        // don't ask again.
        m_lastRefresh = now;
        RequestVoteCounts();
    }
    return 1;
}

void CSoundMatchListMgr::RequestVoteCounts() {
    // A player can stand in both lists, and the set asks for each id once: ids 7, 9 and 9, 12 give
    // a count of 3 and a body of 4 + 4 * 3 = 16 bytes.
    std::set<int32_t> ids;
    for (const SoundMatchEntry& e : m_allList) ids.insert(e.userId);
    for (const SoundMatchEntry& e : m_todayList) ids.insert(e.userId);
    PacketBuffer body(4 + 4 * ids.size());
    body.AppendI32(static_cast<int32_t>(ids.size()));
    for (int32_t id : ids) body.AppendI32(id);
    CGlobalData::GetInstance()->SendMsg(contestmsg::kMain, contestmsg::kSubVoteCountRequest, body.GetData(),
                                        body.GetLength());
}

int CSoundMatchListMgr::IsVersionCurrent() {
    // Loaded from disk once; after a failure the next call tries again. Save also sets this flag,
    // since it leaves the document in memory filled.
    if (!m_documentLoaded) m_documentLoaded = LoadXmlFile(m_path, *m_doc, false);
    if (!m_documentLoaded) return 0;
    const TiXmlElement* root = m_doc->RootElement();
    if (!root) return 0;
    m_fileVersion = xmlfile::IntAttr(*root, "version");
    return m_fileVersion == m_announcedVersion ? 1 : 0;
}

int CSoundMatchListMgr::Parse() {
    if (!IsVersionCurrent()) return 0;
    // Once the lists are held, the document is not read into them again: that would undo vote
    // counts received since it was saved.
    if (m_listsHeld) return 1;
    const TiXmlElement* root = m_doc->RootElement();
    if (!root) return 0;
    m_todayList.clear();
    m_allList.clear();
    const TiXmlElement* all = root->FirstChildElement("AllList");
    // A missing section counts as no lists at all. m_listsHeld stays false and RequestList turns
    // to the server.
    if (!all) return 0;
    ReadUsers(*all, m_allList);
    const TiXmlElement* today = root->FirstChildElement("Today");
    if (!today) return 0;
    ReadUsers(*today, m_todayList);
    SortAndRank(m_allList);
    SortAndRank(m_todayList);
    m_listsUsable = true;
    m_listsHeld = true;
    m_fileVersion = xmlfile::IntAttr(*root, "version");
    m_lastRefresh = contest::NowSeconds();
    return 1;
}

void CSoundMatchListMgr::OnListMsg(uint16_t subCmd, const uint8_t* body, uint16_t length) {
    if (subCmd != contestmsg::kSubLists || length == 0) return;
    PacketReader reader(body, static_cast<size_t>(length));
    int32_t version = 0, countAll = 0, countToday = 0;
    // The three leading numbers are read before the old lists are cleared, so a reply too short
    // for them leaves the lists untouched.
    if (!reader.ReadI32(version) || !reader.ReadI32(countAll) || !reader.ReadI32(countToday)) {
        cocos2d::CCLog("contest: 81/120 of %u bytes dropped", length);
        return;
    }
    m_allList.clear();
    m_todayList.clear();
    // A body shorter than its counts keeps the entries it holds whole; the rest is not there.
    if (!ReadEntries(reader, countAll, m_allList) || !ReadEntries(reader, countToday, m_todayList)) {
        cocos2d::CCLog("contest: 81/120 ends before its counts (%d, %d)", countAll, countToday);
    }
    SortAndRank(m_allList);
    SortAndRank(m_todayList);
    m_listsUsable = true;
    // Set before Save, which writes it into the file. When it equals the announced version, the
    // next RequestList needs no new list request.
    m_fileVersion = version;
    m_lastRefresh = contest::NowSeconds();
    // Comes after sorting, because the rows show the ranks given there.
    if (m_pRankingPage) {
        m_pRankingPage->BuildAllList();
        m_pRankingPage->BuildTodayList();
    }
    m_listsHeld = true;
    Save();
}

void CSoundMatchListMgr::OnVoteCountsMsg(uint16_t subCmd, const uint8_t* body, uint16_t length) {
    if (subCmd != contestmsg::kSubVoteCounts) return;
    PacketReader reader(body, static_cast<size_t>(length));
    int32_t count = 0;
    if (!reader.ReadI32(count)) {
        cocos2d::CCLog("contest: 81/130 of %u bytes dropped", length);
        return;
    }
    for (int32_t i = 0; i < count; ++i) {
        int32_t userId = 0, votes = 0;
        // Each pair is applied as it is read, so those ahead of a cut-off still count, and the
        // sorting after the loop runs for them too.
        if (!reader.ReadI32(userId) || !reader.ReadI32(votes)) {
            cocos2d::CCLog("contest: 81/130 ends before its count %d", count);
            break;
        }
        SetVotes(m_allList, userId, votes);
        SetVotes(m_todayList, userId, votes);
        if (m_pRankingPage) {
            m_pRankingPage->UpdateAllVotes(userId, votes);
            m_pRankingPage->UpdateTodayVotes(userId, votes);
        }
    }
    SortAndRank(m_allList);
    SortAndRank(m_todayList);
}

void CSoundMatchListMgr::OnVoicePieceMsg(uint16_t subCmd, const uint8_t* body, uint16_t length) {
    if (subCmd != contestmsg::kSubVoicePieceDown) return;
    VoicePieceDown piece;
    if (!piece.Read(body, length)) {
        cocos2d::CCLog("contest: 81/150 of %u bytes dropped", length);
        return;
    }
    contest::Recorder()->OnVoicePiece(piece.userId, piece.fileSn, piece.total, piece.pieceCount, piece.pieceIndex,
                                      piece.pieceLength, piece.bytes, IAudioRecorder::kContestVoices);
}

int CSoundMatchListMgr::FindInAllList(SoundMatchEntry& entry) const { return Find(m_allList, entry) ? 1 : 0; }
int CSoundMatchListMgr::FindInTodayList(SoundMatchEntry& entry) const { return Find(m_todayList, entry) ? 1 : 0; }

void CSoundMatchListMgr::RefreshItemCounts() {
    if (m_pRankingPage) m_pRankingPage->RefreshItemCounts();
}

int CSoundMatchListMgr::Save() {
    // The document in memory is rebuilt along with the file, so IsVersionCurrent later compares
    // the version saved here.
    m_doc->Clear();
    TiXmlElement root("root");
    root.SetAttribute("version", m_fileVersion);
    TiXmlElement all("AllList");
    WriteUsers(all, m_allList);
    TiXmlElement today("Today");
    WriteUsers(today, m_todayList);
    // InsertEndChild stores a copy, so each element has to be complete before it goes into its
    // parent.
    root.InsertEndChild(all);
    root.InsertEndChild(today);
    m_doc->InsertEndChild(root);
    // A failed write clears the flag, and the next version check loads the file from disk again.
    m_documentLoaded = xmlfile::SaveDocument(*m_doc, m_path);
    return m_documentLoaded ? 1 : 0;
}
