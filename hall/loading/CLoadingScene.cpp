/*
 * Drives an update attempt as a small state machine shared by two sides. Download threads report
 * to OnDownloadFinished, which counts results under m_mutex, reads version.xml, queues stale
 * tables and moves m_updateState. On the main thread, update polls that state and answers it with
 * a login or the failure dialog. RetryUpdate begins the next attempt from kStateIdle with a new
 * downloader. Polling starts only after PrepareLoginScene has tried to make the hall scene, which
 * FinishLoading shows once the agent reports the login.
 */
#include "hall/loading/CLoadingScene.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include <tinyxml.h>

#include "core/CGlobalData.h"
#include "data/ManagerRegistry.h"
#include "data/download/HttpDownloader.h"
#include "data/stats/CountPlayerNumberImpl.h"
#include "data/stats/MainThreadQueue.h"
#include "data/stats/StatsCodes.h"
#include "data/website/CWebsiteMgr.h"
#include "engine/files/XmlText.h"
#include "hall/loading/CNetFailureDlg.h"
#include "include/Agent/CAgent.h"
#include "ui/TouchPriority.h"
#include "ui/overlay/CTipLayer.h"
#include "ui/sprites/SpriteTiling.h"

USING_NS_CC;

namespace {

const char kVersionFile[] = "version.xml";
const char kSheet[] = "loading.plist";
const float kPrepareDelay = 1.0f;
const int kLoadingOverlayMode = 3;
const int kLoadingOverlayPriority = TouchPriority::kScreen;
const int kDialogZ = 100;

IAgent* s_agent = nullptr;
HttpDownloadLimits s_limits;

// Reads a whole file with the C++ library: the task threads must not go through the engine's file
// utilities (whose missing-file alert is the main thread's business).
bool parseFile(const std::string& path, TiXmlDocument& doc) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    const std::string bytes = text.str();
    // Text that parses but holds no element is refused too, so after a true result callers may use
    // RootElement() without a null check, as IsLocalFileCurrent does.
    return ParseXmlText(doc, bytes.data(), bytes.size(), path.c_str()) && doc.RootElement() != nullptr;
}

// The first download result of the run is counted once, whatever it was. CGlobalData belongs to
// the main thread, so the check and the report are handed over to it.
void reportFirstDownload() {
    RunOnMainThread([] {
        CGlobalData* global = CGlobalData::GetInstance();
        // The test and the set run in one main-thread task, so two results arriving on different
        // threads can't both be reported as the first.
        if (global->IsFirstDownloadReported()) return;
        global->SetFirstDownloadReported(1);
        CountPlayerNumberImpl::GetInstance()->ReportEvent(STATS_FIRST_DOWNLOAD);
    });
}

} // namespace

void CLoadingScene::SetAgent(IAgent* agent) { s_agent = agent; }
void CLoadingScene::SetDownloadLimits(const HttpDownloadLimits& limits) { s_limits = limits; }

CCScene* CLoadingScene::scene() {
    CCScene* scene = CCScene::create();
    CLoadingScene* layer = create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

CLoadingScene* CLoadingScene::create() {
    CLoadingScene* layer = new CLoadingScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    // init fails only when CCLayer::init does, before anything is queued or scheduled. The delete
    // then runs the destructor, which undoes what the constructor set up: the downloader, the
    // sprite frames and the agent's callback.
    layer->cleanup();
    delete layer;
    return nullptr;
}

CLoadingScene::CLoadingScene()
    : m_downloader(nullptr), m_hallScene(nullptr), m_retryCount(0), m_agent(s_agent ? s_agent : CAgent::GetInstance()) {
    // Made before init runs, because init ends in FetchVersionFile, which returns 0 without a
    // downloader.
    m_downloader = MakeDownloader();
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(kSheet);
    m_agent->SetCallback(this);
}

CLoadingScene::~CLoadingScene() {
    // Goes first: a task thread may still be inside OnDownloadFinished, using m_mutex and the path
    // strings, and those members must outlive it.
    DropDownloader();
    CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFramesFromFile(kSheet);
    m_agent->ClearCallback();
    // Still set only when FinishLoading never handed the scene to the director.
    if (m_hallScene) m_hallScene->release();
}

HttpDownloader* CLoadingScene::MakeDownloader() {
    HttpDownloader* downloader = new HttpDownloader();
    downloader->SetLimits(s_limits);
    downloader->SetListener(this);
    return downloader;
}

// Stopped and deaf before the release, and the release waits for its task threads: no result of
// this downloader reaches the scene afterwards.
void CLoadingScene::DropDownloader() {
    HttpDownloader* old = m_downloader;
    m_downloader = nullptr;
    if (!old) return;
    old->Stop();
    old->SetListener(nullptr);
    old->Release();
}

bool CLoadingScene::init() {
    if (!CCLayer::init()) return false;
    const float s = CGlobalData::GetInstance()->GetHeightScale();
    const CCSize win = CCDirector::sharedDirector()->getWinSize();

    // The tiled area is divided by s because the sprite is scaled by s afterwards. With s = 2 and
    // a window 960 wide, the sprite is made 480 wide and scaled back to 960.
    if (CCSprite* background = CreateTiledSprite("public_asset_vi_bg.png", CCSize(win.width / s, win.height / s), kTileBoth)) {
        background->setAnchorPoint(ccp(0, 0));
        background->setPosition(ccp(0, 0));
        background->setScale(s);
        addChild(background);
    }
    if (CCSprite* light = CCSprite::create("public_asset_bright_bg.png")) {
        light->setColor(ccc3(0x4F, 0xCA, 0xF2));
        light->setScale(s);
        light->setPosition(ccp(win.width / 2, win.height / 2));
        addChild(light);
    }
    if (CCSprite* logo = CCSprite::createWithSpriteFrameName("loading_logo.png")) {
        logo->setScale(s);
        logo->setPosition(ccp(win.width / 2, win.height / 2 + 110 * s));
        addChild(logo);
    }

    GetManager(MANAGER_QUICK_CHAT);  // the quick-chat table loads now

    m_retryCount = 0;
    scheduleOnce(schedule_selector(CLoadingScene::PrepareLoginScene), kPrepareDelay);

    m_writablePath = CCFileUtils::sharedFileUtils()->getWriteablePath();
    m_downloadBase = CWebsiteMgr::GetInstance()->GetDownloadUrl();
    m_versionUrl = m_downloadBase + kVersionFile;
    // Comes after the three strings are filled, since a task thread may read them as soon as the
    // download is queued. A result that arrives before polling starts just waits in m_updateState.
    FetchVersionFile();
    return true;
}

void CLoadingScene::onEnter() {
    m_agent->StartAnalytics();
    CountPlayerNumberImpl* stats = CountPlayerNumberImpl::GetInstance();
    stats->ReportEvent(STATS_LOADING_ENTERED);
    stats->ReportEvent(STATS_LOADING_ENTERED_2);
    stats->ReportAction(kStatsActLifecycle, kStatsValLoadingEntered);
    CCLayer::onEnter();
}

int CLoadingScene::FetchVersionFile() {
    // Any state but idle refuses, a finished attempt included, so a new attempt needs the reset to
    // idle made by OnUpdateFailed or RetryUpdate.
    if (m_updateState.load() != kStateIdle || !m_downloader) return 0;
    std::lock_guard<std::mutex> lock(m_mutex);
    // The counters are reset under the same lock that queues the file, so the first result finds
    // them ready and its own download counted.
    m_outstanding = 0;
    m_attemptFailed = false;
    m_updateState = kStateFetchingVersion;
    QueueLocked(m_versionUrl, m_writablePath + kVersionFile);
    return 1;
}

void CLoadingScene::QueueLocked(const std::string& url, const std::string& path) {
    // Counted first: the result may come back before AddDownload returns.
    ++m_outstanding;
    if (m_downloader->AddDownload(url.c_str(), path.c_str(), 0) != 1) {
        --m_outstanding;
        CCLog("loading: download of %s refused", url.c_str());
        FailAttemptLocked("a download was refused");
    }
}

void CLoadingScene::FailAttemptLocked(const char* why) {
    // The first failure wins. Without this test a later one would set kStateFailed again after the
    // main thread had gone back to idle, and a second dialog would open.
    if (m_attemptFailed) return;
    CCLog("loading: update failed: %s", why);
    m_attemptFailed = true;
    m_updateState = kStateFailed;
}

void CLoadingScene::OnDownloadFinished(const char* url, const char* path, int result) {
    // Called ahead of the early returns, so a failed or ignored result can also be the first of
    // the run. It runs before m_mutex is taken.
    reportFirstDownload();
    const std::string link = url ? url : "";
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_attemptFailed) {
        // The attempt has failed already: its dialog is open or its retry is on its way.
        CCLog("loading: result of %s ignored, the attempt has failed", link.c_str());
        ++m_ignoredResults;
        return;
    }
    // With two stale tables the count goes 1 for version.xml, 0 here, 2 once both are queued, then
    // 1 and 0 as they report. The 0 in the middle doesn't end the attempt, because the state is
    // still kStateFetchingVersion and m_mutex is held until the tables are queued.
    --m_outstanding;
    if (result != 0) {
        FailAttemptLocked(("download of " + link + " failed").c_str());
        return;
    }
    // Only version.xml leads to more work; a table's result has done its part by lowering the
    // count.
    if (link != m_versionUrl) return;  // a listed table is in place
    const std::string file = path ? path : "";
    if (!IsXmlFileValid(file)) {
        FailAttemptLocked("version.xml is not XML");
        return;
    }
    const int queued = ParseVersionFile(file.c_str());
    if (queued < 0) {
        FailAttemptLocked("version.xml is damaged");
    } else if (!m_attemptFailed) {
        CCLog("loading: %d tables to download", queued);
        // Reached with zero queued tables as well: the next poll then finds nothing outstanding
        // and, once the downloader is idle, finishes the attempt.
        m_updateState = kStateTablesQueued;
    }
}

int CLoadingScene::ParseVersionFile(const char* path) {
    TiXmlDocument doc;
    if (!path || !parseFile(path, doc)) return -1;
    const TiXmlElement* root = doc.RootElement();
    if (!root) return -1;
    int queued = 0;
    // Entries are queued as they are read, so a bad one further down leaves earlier downloads
    // running. The -1 makes OnDownloadFinished fail the attempt, and their results are then
    // ignored.
    for (const TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        const char* name = e->Attribute("name");
        const char* ver = e->Attribute("ver");
        if (!name || !ver) {
            CCLog("loading: version.xml lists a table without name or ver");
            return -1;
        }
        // Checked before the name is joined into a path or URL; "a/b" is refused for its slash and
        // "a.b" for its dot.
        if (!IsSafeTableName(name)) {
            CCLog("loading: version.xml lists an unsafe table name, refused");
            return -1;
        }
        if (IsLocalFileCurrent(name, ver)) continue;
        const std::string file = std::string(name) + ".xml";
        QueueLocked(m_downloadBase + file, m_writablePath + file);
        // QueueLocked returns nothing, so a refused download shows only in this flag.
        if (m_attemptFailed) return -1;
        ++queued;
    }
    return queued;
}

bool CLoadingScene::IsLocalFileCurrent(const std::string& name, const std::string& ver) const {
    TiXmlDocument doc;
    // A missing or unreadable local copy counts as out of date and is downloaded again.
    if (!parseFile(m_writablePath + name + ".xml", doc)) return false;
    const char* local = doc.RootElement()->Attribute("ver");
    // The versions are compared as text, with no notion of newer or older: "1.0" and "1.00"
    // differ, and a higher local version is replaced too. A root without "ver" matches only an
    // empty listed one.
    return ver == (local ? local : "");
}

bool CLoadingScene::IsXmlFileValid(const std::string& path) {
    TiXmlDocument doc;
    return parseFile(path, doc);
}

bool CLoadingScene::IsSafeTableName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name) {
        // Bytes of non-ASCII characters fall outside these ranges and are refused.
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-';
        if (!ok) return false;
    }
    return true;
}

void CLoadingScene::PrepareLoginScene(float dt) {
    (void)dt;
    if (!m_hallScene) {
        m_hallScene = CGlobalData::MakeHallScene();
        if (m_hallScene) {
            // This reference keeps the scene alive until it is shown; FinishLoading or the
            // destructor gives it back.
            m_hallScene->retain();
        } else {
            // The update and the login still go ahead; FinishLoading stops when it finds no scene.
            CCLog("loading: no hall scene registered");
        }
    }
    if (CTipLayer* overlay = CTipLayer::create(kLoadingOverlayMode, 1, 0)) {
        overlay->setTouchPriority(kLoadingOverlayPriority);
        addChild(overlay);
    }
    // Polling begins only here, so even an update that finished within the first second logs in
    // after the attempt to make the hall scene.
    scheduleUpdate();
}

void CLoadingScene::update(float dt) {
    (void)dt;
    bool finished = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Every download of the attempt has reported and none failed: nothing can change any more.
        if (m_updateState == kStateTablesQueued && m_outstanding == 0 && !m_attemptFailed && m_downloader &&
            m_downloader->IsIdle()) {
            // Leaving kStateTablesQueued under the lock makes this branch run once per attempt.
            m_updateState = kStateDone;
            finished = true;
        }
    }
    if (finished) m_downloader->Stop();
    const int state = m_updateState.load();
    if (state == kStateFailed) {
        OnUpdateFailed();
    } else if (state == kStateDone) {
        // Unscheduled before the login is asked for, so the next frame can't ask again.
        unscheduleUpdate();
        m_agent->Login();
    }
}

void CLoadingScene::OnUpdateFailed() {
    // Back to idle at once, or each later frame would open another dialog. m_attemptFailed stays
    // true, so stragglers of the failed attempt are still ignored until FetchVersionFile clears
    // it.
    m_updateState = kStateIdle;
    ++m_retryCount;
    CNetFailureDlg* dialog =
        CNetFailureDlg::create(this, callfuncND_selector(CLoadingScene::RetryUpdate), nullptr, m_retryCount);
    if (dialog) {
        addChild(dialog, kDialogZ);
    } else {
        CCLog("loading: the failure dialog can't be made");
    }
}

void CLoadingScene::RetryUpdate(CCNode* sender, void* data) {
    (void)sender;
    (void)data;
    m_updateState = kStateIdle;
    // The old downloader must be gone before FetchVersionFile resets the flag and the count;
    // otherwise one of its late results would be taken for a result of the new attempt.
    DropDownloader();
    m_downloader = MakeDownloader();
    FetchVersionFile();
}

void CLoadingScene::OnAgentLoginFinished() { FinishLoading(); }

void CLoadingScene::FinishLoading() {
    // A repeated login report ends here too, because the first one sets m_hallScene to null.
    if (!m_hallScene) {
        CCLog("loading: login finished but there is no hall scene to show");
        return;
    }
    CGlobalData* global = CGlobalData::GetInstance();
    global->SetState(CGlobalData::kStateStarted);
    global->SetResourceReady(1);
    CCDirector::sharedDirector()->replaceScene(m_hallScene);
    // The director holds its own reference after replaceScene, so the one taken in
    // PrepareLoginScene can go.
    m_hallScene->release();
    m_hallScene = nullptr;
}
