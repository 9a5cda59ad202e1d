#pragma once
#include <functional>
#include <vector>

#include "engine/base/CCGeometry.h"
#include "engine/base/CCObject.h"
#include "engine/base/CCTime.h"

NS_CC_BEGIN

class CCActionManager;
class CCEGLView;
class CCKeypadDispatcher;
class CCScene;
class CCScheduler;
class CCTouchDispatcher;

// Runs the frames.
//
// One frame (mainLoop): the scheduler's update (per-frame targets, then timers; actions are the
// first per-frame target) unless paused; then a pending scene change (the old scene exits and is
// cleaned up before the new one enters); then the running scene is drawn; then the autorelease
// pool is drained.
class CCDirector : public CCObject {
public:
    static CCDirector* sharedDirector();
    // Tears the director down (the running scene exits and is cleaned up, every timer, action and
    // delegate is dropped, the pool is drained); the next sharedDirector makes a fresh one.
    static void purgeSharedDirector();

    // The scene enters at the next frame.
    void runWithScene(CCScene* scene);
    // The change happens in the next frame, after the scheduler's update.
    void replaceScene(CCScene* scene);
    CCScene* getRunningScene() const { return m_pRunningScene; }
    CCScene* getNextScene() const { return m_pNextScene; }

    // A frame with the given time step (seconds).
    void mainLoop(float dt);
    // A frame timed by the engine's clock (the host's entry).
    void mainLoop();
    void drawScene(float dt);

    // Paused: timers and actions stand still, drawing goes on. The frame after resume has dt 0.
    void pause();
    void resume();
    bool isPaused() const { return m_bPaused; }
    // Stopped: frames do nothing but drain the pool.
    void stopAnimation();
    void startAnimation();
    bool isAnimationRunning() const { return !m_bInvalid; }
    double getAnimationInterval() const { return m_dAnimationInterval; }
    void setAnimationInterval(double interval) { m_dAnimationInterval = interval; }
    void setDisplayStats(bool display) { m_bDisplayStats = display; }
    bool isDisplayStats() const { return m_bDisplayStats; }
    float getDeltaTime() const { return m_fDeltaTime; }
    unsigned int getTotalFrames() const { return m_uTotalFrames; }
    // Ends the director at the next frame.
    void end() { m_bPurgeDirectorInNextLoop = true; }

    // Drops cached data that can be loaded again. Caches hook themselves in.
    void purgeCachedData();
    using CachePurger = std::function<void()>;
    static void addCachePurger(CachePurger purger);
    // Run when the director is torn down, after the scene and the pool: the shared caches
    // (textures, sprite frames, animations, shaders) drop themselves here.
    static void addShutdownHook(CachePurger hook);

    CCEGLView* getOpenGLView() const;
    void setOpenGLView(CCEGLView* view) { (void)view; }
    CCSize getWinSize() const;
    CCSize getWinSizeInPixels() const { return getWinSize(); }
    CCSize getVisibleSize() const { return getWinSize(); }
    CCPoint getVisibleOrigin() const { return CCPointZero; }
    float getContentScaleFactor() const { return 1.0f; }
    void setContentScaleFactor(float scale) { (void)scale; }
    // View coordinates (origin top left) to GL (origin bottom left), and back.
    CCPoint convertToGL(const CCPoint& point) const;
    CCPoint convertToUI(const CCPoint& point) const;

    // Work that other threads hand to the main thread (answers of the HTTP client): every hook
    // runs once per frame, right after the scheduler's update (so not while paused). Adding and
    // removing are safe from any thread; a hook removed during a frame does not run again. Hooks
    // outlive a purge of the director.
    using FrameHook = std::function<void()>;
    static int addFrameHook(FrameHook hook);
    static void removeFrameHook(int id);
    // The main thread is the one that made the first director; true there (and on every thread
    // while no director has been made yet). Safe from any thread.
    static bool isMainThread();

    CCScheduler* getScheduler() const { return m_pScheduler; }
    void setScheduler(CCScheduler* scheduler);
    CCActionManager* getActionManager() const { return m_pActionManager; }
    void setActionManager(CCActionManager* actionManager);
    CCTouchDispatcher* getTouchDispatcher() const { return m_pTouchDispatcher; }
    void setTouchDispatcher(CCTouchDispatcher* dispatcher);
    CCKeypadDispatcher* getKeypadDispatcher() const { return m_pKeypadDispatcher; }
    void setKeypadDispatcher(CCKeypadDispatcher* dispatcher);

private:
    CCDirector();
    ~CCDirector() override;
    void setNextScene();
    static void runFrameHooks();
    void purgeDirector();

    CCScheduler* m_pScheduler;
    CCActionManager* m_pActionManager;
    CCTouchDispatcher* m_pTouchDispatcher;
    CCKeypadDispatcher* m_pKeypadDispatcher;
    CCScene* m_pRunningScene;
    CCScene* m_pNextScene;
    bool m_bSendCleanupToScene;
    bool m_bPaused;
    bool m_bInvalid;
    bool m_bNextDeltaTimeZero;
    bool m_bPurgeDirectorInNextLoop;
    bool m_bDisplayStats;
    bool m_bHaveLastUpdate;
    double m_dAnimationInterval;
    float m_fDeltaTime;
    unsigned int m_uTotalFrames;
    cc_timeval m_lastUpdate;
};

NS_CC_END
