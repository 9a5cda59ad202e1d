/*
 * Carries the application from launch to teardown. Launch wires the layers first, then fills the
 * global state with scales, settings and the channel's mute state, and only then runs the first
 * scene, which so starts on complete state. The destructor works the other way round: the threads
 * stop, the director lets the scenes go, the singletons are freed and the wiring is taken down
 * last. The agent picked in the constructor serves both the wiring and the later calls.
 */
#include "app/AppDelegate.h"

#include <utility>

#include "engine/SimpleAudioEngine.h"
#include "app/AppSettings.h"
#include "app/BackgroundWork.h"
#include "app/FirstScene.h"
#include "app/LayerWiring.h"
#include "engine/base/CCLog.h"
#include "engine/base/CCProcessExit.h"
#include "core/CGlobalData.h"
#include "data/config/CSoundMatchStateMgr.h"
#include "data/config/CTipTextMgr.h"
#include "data/locallog/CLocalLogMgr.h"
#include "data/stats/CountPlayerNumberImpl.h"
#include "data/website/CWebsiteMgr.h"
#include "engine/director/CCDirector.h"
#include "engine/files/CCUserDefault.h"
#include "include/Agent/CAgent.h"
#include "social/voice/CAudioRecorderImpl.h"
#include "social/voice/IAudioRecorder.h"
#include "engine/sprites/CCSpriteFrameCache.h"
#include "engine/textures/CCTextureCache.h"

using cocos2d::CCDirector;
using CocosDenshion::SimpleAudioEngine;

namespace {
// A function-local static is built on first use, so a destroyer can be registered whatever the
// order of static initialisation.
std::function<void()>& ContestListDestroyer() {
    static std::function<void()> destroyer;
    return destroyer;
}
}

void AppDelegate::SetContestListDestroyer(std::function<void()> destroyer) {
    ContestListDestroyer() = std::move(destroyer);
}

AppDelegate::AppDelegate(IAgent* agent) : m_agent(agent ? agent : CAgent::GetInstance()) {}

AppDelegate::~AppDelegate() {
    SimpleAudioEngine::end();
    // Comes before StopBackgroundWork, while the network threads are still running.
    CountPlayerNumberImpl::GetInstance()->ReportEvent(kExitReportEvent);
    // The phone ends the process here with the connection's worker and the downloads still
    // running; on the desktop the program goes on after this, so they are stopped first and
    // nothing is freed under a running thread.
    StopBackgroundWork();
    // The scenes leave while the singletons they may call on still exist.
    CCDirector::purgeSharedDirector();
    DestroySingletons();
    // Must follow DestroySingletons: unwiring the contest clears the destroyer that
    // DestroySingletons calls, and the lists would be skipped.
    UnwireLayers();
}

bool AppDelegate::applicationDidFinishLaunching() {
    WireLayers(m_agent);

    CCDirector* director = CCDirector::sharedDirector();
    director->setAnimationInterval(kAnimationInterval);

    const cocos2d::CCSize size = director->getWinSize();
    CGlobalData* global = CGlobalData::GetInstance();
    // Height ratio first, width ratio second: a 1280x720 window gives 720 / 768 = 0.9375 and 1280
    // / 1024 = 1.25.
    global->SetScales(size.height / kDesignHeight, size.width / kDesignWidth);

    CAudioRecorderImpl::GetInstance()->ClearCache(IAudioRecorder::kTableVoices);
    m_agent->Init();

    GlobalDataSettingsTarget target(global);
    ApplyAppSettings(LoadAppSettings(cocos2d::CCUserDefault::sharedUserDefault()), target);
    // A channel that owns the sound switch overrides the stored one.
    if (m_agent->IsSupportMute()) global->SetMuted(m_agent->GetMuteState());

    cocos2d::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("common_ui.plist");
    director->runWithScene(CreateFirstScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    if (m_agent->IsSuspendExit()) {
        cocos2d::CCProcessExit(0);
        // CCProcessExit can come back, since the desktop's handler only records the code and asks
        // the host to quit; the return keeps the pause steps from running.
        return;
    }
    cocos2d::CCTextureCache* textures = cocos2d::CCTextureCache::sharedTextureCache();
    textures->removeUnusedTextures();
    textures->dumpCachedTextureInfo();
    CCDirector::sharedDirector()->stopAnimation();
    SimpleAudioEngine* audio = SimpleAudioEngine::sharedEngine();
    audio->pauseBackgroundMusic();
    audio->stopAllEffects();
}

void AppDelegate::applicationWillEnterForeground() {
    CCDirector::sharedDirector()->startAnimation();
    SimpleAudioEngine::sharedEngine()->resumeBackgroundMusic();
    m_agent->OnEnterForeground();
}

void AppDelegate::DestroySingletons() {
    // Calling an empty std::function throws, hence the test.
    if (ContestListDestroyer()) ContestListDestroyer()();
    CGlobalData::DestroyInstance();
    CLocalLogMgr::DestroyInstance();
    CTipTextMgr::DestroyInstance();
    CWebsiteMgr::DestroyInstance();
    CSoundMatchStateMgr::DestroyInstance();
}
