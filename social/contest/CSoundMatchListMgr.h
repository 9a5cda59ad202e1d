#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "social/contest/SoundMatchEntry.h"

class TiXmlDocument;
class CGoodVoiceView;
class CVoiceActionUpDateView;
class CCMostBeautifulView;
class CMatchRecordView;
class CMatchSubmitdView;
class CVoiceActionWaitView;

// The program-wide store of the contest's two lists (all-time and today's), cached in
// "SoundMatchList.xml" in the writable folder, and the contest's main-81 list traffic: the list
// request 81/3, the vote-count request 81/4 and the list messages 81/120, 81/130 and 81/150. It
// also knows the open contest pages (each page sets and clears its own pointer). Made on first
// use, freed once at exit (saving the lists when it holds them). Main thread only.
class CSoundMatchListMgr {
public:
    static CSoundMatchListMgr* GetInstance();
    static void DestroyInstance();
    static bool HasInstance();
    ~CSoundMatchListMgr();

    // A list request left unanswered this long may be sent again.
    static constexpr long kListRequestRetry = 15;
    // Vote counts are asked for when the lists are older than this (seconds).
    static constexpr long kRefreshAfter = 61;

    // 1 when the lists are current and may be shown; 0 otherwise (81/3 may have gone out).
    int RequestList();
    // 81/4 with every user of both lists, once each, ascending.
    void RequestVoteCounts();
    // 81/120: both lists replaced (a body that runs out stops at its last whole entry).
    void OnListMsg(uint16_t subCmd, const uint8_t* body, uint16_t length);
    // 81/130: the votes of the users named.
    void OnVoteCountsMsg(uint16_t subCmd, const uint8_t* body, uint16_t length);
    // 81/150: the piece to the recorder service (contest flag 1).
    void OnVoicePieceMsg(uint16_t subCmd, const uint8_t* body, uint16_t length);
    // The list version of an 81/100; a request still unanswered may be sent again.
    void SetAnnouncedVersion(int32_t version);

    // 1 and the entry filled from the first entry of entry.userId, else 0 and the entry unchanged.
    int FindInAllList(SoundMatchEntry& entry) const;
    int FindInTodayList(SoundMatchEntry& entry) const;
    // The open ranking page refreshes its gift counts.
    void RefreshItemCounts();

    int IsVersionCurrent();
    int Parse();
    int Save();

    const std::vector<SoundMatchEntry>& GetAllList() const { return m_allList; }
    const std::vector<SoundMatchEntry>& GetTodayList() const { return m_todayList; }
    int32_t GetFileVersion() const { return m_fileVersion; }
    int32_t GetAnnouncedVersion() const { return m_announcedVersion; }
    const std::string& GetPath() const { return m_path; }

    // Sorts by votes, higher first, keeping the order of equal votes, and numbers the ranks.
    static void SortAndRank(std::vector<SoundMatchEntry>& list);

    // The open pages; not owned.
    CGoodVoiceView* m_pRankingPage = nullptr;
    CVoiceActionUpDateView* m_pUpdatePage = nullptr;
    CCMostBeautifulView* m_pEventPage = nullptr;
    CMatchRecordView* m_pRecordPage = nullptr;
    CMatchSubmitdView* m_pSubmitPage = nullptr;
    CVoiceActionWaitView* m_pWaitPage = nullptr;

private:
    CSoundMatchListMgr();
    CSoundMatchListMgr(const CSoundMatchListMgr&) = delete;
    CSoundMatchListMgr& operator=(const CSoundMatchListMgr&) = delete;

    bool m_listsUsable = true;
    bool m_documentLoaded = false;
    bool m_listsHeld = false;
    int32_t m_fileVersion = 0;
    int32_t m_announcedVersion = 0;
    std::vector<SoundMatchEntry> m_allList;
    std::vector<SoundMatchEntry> m_todayList;
    std::unique_ptr<TiXmlDocument> m_doc;
    std::string m_path;
    long m_lastRefresh = 0;
    long m_requestSentAt = 0;
};
