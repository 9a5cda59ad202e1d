#pragma once
#include <atomic>
#include <mutex>
#include <string>

#include "engine/cocos2d.h"
#include "data/download/HttpDownloadLimits.h"
#include "data/download/IDownloadCB.h"
#include "include/Agent/IAgentCallBack.h"

class HttpDownloader;
class IAgent;
class TiXmlDocument;

// The first scene. It shows the loading picture (tiled background, tinted light, logo), brings the
// downloaded data tables up to date ("version.xml" from the download base, then every listed table
// whose local copy has another version), prepares the hall scene a second after it starts, asks the
// channel agent to log in once the update is done and, when the agent reports the login, replaces
// itself with the hall scene. It sends the loading statistics (events 1 and -2, action 1/1, and
// event 2 on the first download result of the run). A failed update shows CNetFailureDlg, whose
// retry starts a fresh attempt with a fresh downloader.
//
// Threads: the download results arrive on download task threads (OnDownloadFinished). Under
// m_mutex they only update the attempt (its state, its outstanding downloads, its failure) and
// queue the listed tables; they read files with the C++ library and touch no engine object and no
// global state. The main thread acts on the state in `update`. Lock order: m_mutex, then the
// downloader's own locks; the main thread never holds m_mutex while it stops or releases a
// downloader (its Release waits for the task threads, which take m_mutex).
class CLoadingScene : public cocos2d::CCLayer, public IDownloadCB, public IAgentCallBack {
public:
    // Update states.
    enum UpdateState {
        kStateIdle = 0,
        kStateFetchingVersion = 2,
        kStateTablesQueued = 3,
        kStateDone = 4,
        kStateFailed = 5,
    };

    // The entry of the program's first scene: a new scene holding CLoadingScene::create().
    static cocos2d::CCScene* scene();
    static CLoadingScene* create();

    // The channel agent the scene logs in through; null (the default) is CAgent::GetInstance().
    // Set before the scene is made.
    static void SetAgent(IAgent* agent);
    // How long a stalled transfer may hold an attempt; applies to downloaders made afterwards.
    static void SetDownloadLimits(const HttpDownloadLimits& limits);

    bool init() override;
    void onEnter() override;
    void update(float dt) override;

    // 1 when "version.xml" was queued, 0 when an attempt is already under way.
    int FetchVersionFile();
    // Task thread, under m_mutex: queues every listed table that isn't current. The number queued,
    // or -1 for a file that can't be read, has no root, a child without "name" or "ver", or an
    // unsafe table name.
    int ParseVersionFile(const char* path);
    // The writable folder's name + ".xml" parses and its root's "ver" equals ver.
    bool IsLocalFileCurrent(const std::string& name, const std::string& ver) const;
    static bool IsXmlFileValid(const std::string& path);
    // Letters, digits, "_" and "-" only, and not empty: a listed name never leaves the folder.
    static bool IsSafeTableName(const std::string& name);

    void OnDownloadFinished(const char* url, const char* path, int result) override;
    void PrepareLoginScene(float dt);
    void OnUpdateFailed();
    // The failure dialog's retry: a fresh downloader and a fresh attempt.
    void RetryUpdate(cocos2d::CCNode* sender, void* data);
    void OnAgentLogin() override { OnAgentLoginFinished(); }
    void OnAgentLoginFinished();
    void FinishLoading();

    int GetUpdateState() const { return m_updateState.load(); }
    int GetRetryCount() const { return m_retryCount; }
    cocos2d::CCScene* GetHallScene() const { return m_hallScene; }
    // Results that arrived after their attempt had failed, and were ignored.
    int GetIgnoredResults() const { return m_ignoredResults.load(); }

protected:
    CLoadingScene();
    ~CLoadingScene() override;

private:
    HttpDownloader* MakeDownloader();
    // Under m_mutex: the first failure of the attempt; later results of the attempt are ignored.
    void FailAttemptLocked(const char* why);
    void QueueLocked(const std::string& url, const std::string& path);
    void DropDownloader();

    std::atomic<int> m_updateState{kStateIdle};
    std::atomic<int> m_ignoredResults{0};
    HttpDownloader* m_downloader;
    cocos2d::CCScene* m_hallScene;
    int m_retryCount;
    IAgent* m_agent;

    // Copied on the main thread before any download starts, read by the task threads.
    std::string m_writablePath;  // ends with "/"
    std::string m_downloadBase;  // ends with "/"
    std::string m_versionUrl;

    std::mutex m_mutex;
    int m_outstanding = 0;        // downloads of this attempt queued and not yet reported
    bool m_attemptFailed = false;  // a failure of this attempt was seen
};
