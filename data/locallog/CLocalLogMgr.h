#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include <tinyxml.h>

#include "data/locallog/LocalLogEntries.h"

// The four short per-user histories kept on the device. Each is a queue in memory (oldest first)
// and an XML file in the writable folder, named after the user id, rewritten after every addition.
class CLocalLogMgr {
public:
    static constexpr size_t kSpeakerLimit = 15;
    static constexpr size_t kLogLimit = 20;

    static CLocalLogMgr* GetInstance();
    // Frees the singleton (application shutdown).
    static void DestroyInstance();

    // `folder` is where the files live, ending in "/".
    explicit CLocalLogMgr(std::string folder);

    // 0 when uid is the user already loaded (memory kept), else loads that user's files and gives 1.
    int LoadForUser(int32_t uid);

    void AddSpeakerLog(const char* str, int32_t color);
    void AddPersonLog(int32_t logtype, const char* name, int32_t itemId, int32_t num);
    void AddBuyLog(int32_t itemId, int32_t num);
    void AddSynthesisLog(int32_t synthesisId, int32_t successFlag);

    // "%d_%s" of the user id and the log's base name.
    static std::string FileName(int32_t uid, const char* baseName);

    // Source of the entries' times (seconds since the epoch); tests replace it.
    using Clock = std::function<int32_t()>;
    void SetClock(Clock clock);

    bool IsUserLoaded() const { return userLoaded; }
    int32_t GetUid() const { return uid; }

    // Read directly by the screens.
    std::deque<SpeakerLogEntry> speakerLogs;
    std::deque<PersonLogEntry> personLogs;
    std::deque<BuyLogEntry> buyLogs;
    std::deque<SynthesisLogEntry> synthesisLogs;

private:
    std::string PathOf(const char* baseName) const;
    int32_t Now() const;
    void LoadSpeaker();
    void LoadBuy();
    void LoadPerson();
    void LoadSynthesis();

    bool userLoaded = false;
    int32_t uid = 0;
    TiXmlDocument m_speakerDoc;
    TiXmlDocument m_buyDoc;
    TiXmlDocument m_personDoc;
    TiXmlDocument m_synthesisDoc;
    std::string m_folder;
    Clock m_clock;
};
