/*
 * Runs the frame loop and holds the scheduler, the action manager, the dispatchers and the scenes.
 * The timed mainLoop turns clock readings into a dt for the other mainLoop, which goes through
 * drawScene and then drains the autorelease pool. A scene change is only noted in m_pNextScene
 * when asked, and setNextScene carries it out inside a frame. Hooks and purgers live in function
 * statics, apart from the director, so they stay registered when a purge ends it and
 * sharedDirector makes another.
 */
#include "engine/director/CCDirector.h"

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

#include "engine/base/CCAutoreleasePool.h"
#include "engine/director/CCActionManager.h"
#include "engine/director/CCScheduler.h"
#include "engine/keypad/CCKeypadDispatcher.h"
#include "engine/nodes/CCScene.h"
#include "engine/touch/CCTouchDispatcher.h"
#include "engine/view/CCEGLView.h"
#include "engine/view/CCRenderer.h"

NS_CC_BEGIN

namespace {
CCDirector* g_director = nullptr;
std::once_flag g_mainThreadKnown;
std::atomic<bool> g_hasMainThread{false};
std::thread::id g_mainThread;  // written once, before g_hasMainThread is raised
struct FrameHooks {
    std::mutex mutex;
    std::map<int, CCDirector::FrameHook> hooks;
    int nextId = 1;
};
FrameHooks& frameHooks() {
    static FrameHooks hooks;
    return hooks;
}
std::vector<CCDirector::CachePurger>& cachePurgers() {
    static std::vector<CCDirector::CachePurger> purgers;
    return purgers;
}

std::vector<CCDirector::CachePurger>& shutdownHooks() {
    static std::vector<CCDirector::CachePurger> hooks;
    return hooks;
}

void runShutdownHooks() {
    // Newest first: a cache registered later may hold objects of an earlier one.
    std::vector<CCDirector::CachePurger> hooks = shutdownHooks();
    // The copy lets a hook register another without upsetting the iterators. The list itself is
    // not emptied, so each hook runs again at the next teardown.
    for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) (*it)();
}
}

CCDirector* CCDirector::sharedDirector() {
    if (!g_director) {
        // Once per process, not per director. The id is stored before the flag is raised, so a
        // thread that reads true also reads a complete id.
        std::call_once(g_mainThreadKnown, [] {
            g_mainThread = std::this_thread::get_id();
            g_hasMainThread.store(true);
        });
        g_director = new CCDirector();
    }
    return g_director;
}

bool CCDirector::isMainThread() {
    return !g_hasMainThread.load() || g_mainThread == std::this_thread::get_id();
}

void CCDirector::purgeSharedDirector() {
    if (g_director) {
        g_director->purgeDirector();
    } else {
        // Without a director there is no scene or scheduler to take down, but caches may have
        // registered all the same, so their hooks still run.
        runShutdownHooks();
    }
}

CCDirector::CCDirector()
    : m_pScheduler(new CCScheduler()),
      m_pActionManager(new CCActionManager()),
      m_pTouchDispatcher(new CCTouchDispatcher()),
      m_pKeypadDispatcher(new CCKeypadDispatcher()),
      m_pRunningScene(nullptr),
      m_pNextScene(nullptr),
      m_bSendCleanupToScene(false),
      m_bPaused(false),
      m_bInvalid(false),
      m_bNextDeltaTimeZero(false),
      m_bPurgeDirectorInNextLoop(false),
      m_bDisplayStats(false),
      m_bHaveLastUpdate(false),
      m_dAnimationInterval(1.0 / 60),
      m_fDeltaTime(0),
      m_uTotalFrames(0),
      m_lastUpdate{0, 0} {
    // The scheduler takes a reference of its own here, on top of the one from new. The system
    // priority is the lowest value, so actions step before the other targets update.
    m_pScheduler->scheduleUpdateForTarget(m_pActionManager, kCCPrioritySystem, false);
}

CCDirector::~CCDirector() {
    CC_SAFE_RELEASE(m_pRunningScene);
    CC_SAFE_RELEASE(m_pNextScene);
    m_pKeypadDispatcher->release();
    m_pTouchDispatcher->release();
    m_pActionManager->release();
    m_pScheduler->release();
}

void CCDirector::purgeDirector() {
    // This director stays the shared one while the scene exits (nodes ask for it); the next
    // sharedDirector call after the purge makes a fresh one.
    if (m_pRunningScene) {
        CCScene* scene = m_pRunningScene;
        m_pRunningScene = nullptr;
        scene->onExitTransitionDidStart();
        scene->onExit();
        scene->cleanup();
        scene->release();
    }
    CC_SAFE_RELEASE_NULL(m_pNextScene);
    m_pTouchDispatcher->removeAllDelegates();
    m_pKeypadDispatcher->removeAllDelegates();
    m_pActionManager->removeAllActions();
    m_pScheduler->unscheduleAll();
    CCPoolManager::sharedPoolManager()->finalize();
    // Releasing what the pool held may have scheduled or registered again.
    m_pTouchDispatcher->removeAllDelegates();
    m_pKeypadDispatcher->removeAllDelegates();
    m_pActionManager->removeAllActions();
    m_pScheduler->unscheduleAll();
    // Cleared before the release, so nothing can fetch a director that is being destroyed. The
    // release may be the last one: the calls after it touch no member.
    g_director = nullptr;
    release();
    runShutdownHooks();
    CCPoolManager::sharedPoolManager()->finalize();
}

void CCDirector::runWithScene(CCScene* scene) {
    if (!scene) return;
    if (m_pRunningScene || m_pNextScene) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    m_pNextScene = scene;
    m_bSendCleanupToScene = false;
    // A stopped director skips drawScene, where the waiting scene would enter.
    startAnimation();
}

void CCDirector::replaceScene(CCScene* scene) {
    if (!scene || scene == m_pNextScene) return;
    scene->retain();
    CC_SAFE_RELEASE(m_pNextScene);  // a change asked earlier in this frame never happens
    m_pNextScene = scene;
    m_bSendCleanupToScene = true;
}

void CCDirector::setNextScene() {
    CCScene* old = m_pRunningScene;
    CCScene* next = m_pNextScene;
    // Emptied before the callbacks, so a replaceScene made from one of them is kept for the next
    // frame.
    m_pNextScene = nullptr;
    // The running scene was asked for again: it goes on without exit or enter, and only the extra
    // reference is dropped.
    if (old == next) {
        next->release();
        return;
    }
    if (old) {
        old->onExitTransitionDidStart();
        old->onExit();
        if (m_bSendCleanupToScene) old->cleanup();
    }
    m_pRunningScene = next;  // keeps the reference taken when the change was asked
    if (old) old->release();
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

int CCDirector::addFrameHook(FrameHook hook) {
    FrameHooks& h = frameHooks();
    std::lock_guard<std::mutex> lock(h.mutex);
    const int id = h.nextId++;
    h.hooks[id] = std::move(hook);
    return id;
}

void CCDirector::removeFrameHook(int id) {
    FrameHooks& h = frameHooks();
    std::lock_guard<std::mutex> lock(h.mutex);
    h.hooks.erase(id);
}

void CCDirector::runFrameHooks() {
    FrameHooks& h = frameHooks();
    // Only ids are gathered, in rising order, so a hook added during the run waits for the next
    // frame. With ids 1, 2, 3, if hook 1 removes 2, the lookup for 2 fails and 3 still runs.
    std::vector<int> ids;
    {
        std::lock_guard<std::mutex> lock(h.mutex);
        for (const auto& kv : h.hooks) ids.push_back(kv.first);
    }
    for (int id : ids) {
        FrameHook hook;
        {
            std::lock_guard<std::mutex> lock(h.mutex);
            auto it = h.hooks.find(id);
            if (it == h.hooks.end()) continue;  // removed by an earlier hook of this frame
            // A copy, so a hook that removes itself does not destroy the function it is running
            // in.
            hook = it->second;
        }
        if (hook) hook();  // outside the lock: a hook may add or remove hooks
    }
}

void CCDirector::drawScene(float dt) {
    if (!m_bPaused) {
        m_pScheduler->update(dt);
        runFrameHooks();
    }
    // Checked after the update, so a change asked by a timer, action or hook is made in this same
    // frame, before drawing.
    if (m_pNextScene) setNextScene();
    CCRenderer* renderer = getOpenGLView()->getRenderer();
    renderer->beginFrame();
    if (m_pRunningScene) {
        m_pRunningScene->retain();
        m_pRunningScene->visit();
        m_pRunningScene->release();
    }
    renderer->endFrame();
    ++m_uTotalFrames;
}

void CCDirector::mainLoop(float dt) {
    if (m_bPurgeDirectorInNextLoop) {
        m_bPurgeDirectorInNextLoop = false;
        purgeDirector();
        // purgeDirector may have deleted this object, so no member is touched from here.
        return;
    }
    retain();  // a frame may end the director's scene and, with it, much else
    if (m_bNextDeltaTimeZero) {
        dt = 0;
        m_bNextDeltaTimeZero = false;
    }
    m_fDeltaTime = dt < 0 ? 0 : dt;
    if (!m_bInvalid) drawScene(m_fDeltaTime);
    CCPoolManager::sharedPoolManager()->pop();
    release();
}

void CCDirector::mainLoop() {
    cc_timeval now;
    CCTime::gettimeofdayCocos2d(&now, nullptr);
    float dt = 0;
    if (m_bHaveLastUpdate) {
        // The difference is in milliseconds: 16 becomes a dt of 0.016 seconds. Without an earlier
        // reading dt stays 0.
        dt = static_cast<float>(CCTime::timersubCocos2d(&m_lastUpdate, &now) / 1000.0);
        if (dt < 0) dt = 0;
    }
    m_lastUpdate = now;
    m_bHaveLastUpdate = true;
    mainLoop(dt);
}

void CCDirector::pause() { m_bPaused = true; }

void CCDirector::resume() {
    if (!m_bPaused) return;
    m_bPaused = false;
    // The time spent paused must not reach the timers: the flag zeroes the next step whichever
    // mainLoop is called, and dropping the last reading makes the timed one measure anew.
    m_bNextDeltaTimeZero = true;
    m_bHaveLastUpdate = false;
}

void CCDirector::stopAnimation() { m_bInvalid = true; }

void CCDirector::startAnimation() {
    if (m_bInvalid) {
        m_bNextDeltaTimeZero = true;
        m_bHaveLastUpdate = false;
    }
    m_bInvalid = false;
}

void CCDirector::purgeCachedData() {
    for (const CachePurger& purger : cachePurgers()) purger();
}

void CCDirector::addCachePurger(CachePurger purger) { cachePurgers().push_back(std::move(purger)); }

void CCDirector::addShutdownHook(CachePurger hook) { shutdownHooks().push_back(std::move(hook)); }

CCEGLView* CCDirector::getOpenGLView() const { return CCEGLView::sharedOpenGLView(); }

CCSize CCDirector::getWinSize() const { return getOpenGLView()->getFrameSize(); }

// Flips y, as the origins are at opposite edges: with a height of 320, y 20 becomes 300. Flipping
// 300 gives 20 again, so convertToUI has the same formula.
CCPoint CCDirector::convertToGL(const CCPoint& p) const { return CCPoint(p.x, getWinSize().height - p.y); }

CCPoint CCDirector::convertToUI(const CCPoint& p) const { return CCPoint(p.x, getWinSize().height - p.y); }

void CCDirector::setScheduler(CCScheduler* scheduler) {
    if (!scheduler || scheduler == m_pScheduler) return;
    // Retained before the old one goes, and null is refused above, so the member is never left
    // null. The setters below keep the same order.
    scheduler->retain();
    m_pScheduler->release();
    m_pScheduler = scheduler;
}

void CCDirector::setActionManager(CCActionManager* actionManager) {
    if (!actionManager || actionManager == m_pActionManager) return;
    actionManager->retain();
    m_pActionManager->release();
    m_pActionManager = actionManager;
}

void CCDirector::setTouchDispatcher(CCTouchDispatcher* dispatcher) {
    if (!dispatcher || dispatcher == m_pTouchDispatcher) return;
    dispatcher->retain();
    m_pTouchDispatcher->release();
    m_pTouchDispatcher = dispatcher;
}

void CCDirector::setKeypadDispatcher(CCKeypadDispatcher* dispatcher) {
    if (!dispatcher || dispatcher == m_pKeypadDispatcher) return;
    dispatcher->retain();
    m_pKeypadDispatcher->release();
    m_pKeypadDispatcher = dispatcher;
}

NS_CC_END
