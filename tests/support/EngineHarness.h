#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/cocos2d.h"
#include "engine/render/CCSDLRenderer.h"

namespace testsupport {

// Builds and runs scenes on a clean engine. Construction resets the director (fresh scheduler,
// action manager and dispatchers, empty pool), the view (1024 x 768, scissor off) and installs a
// fake clock, a recording renderer, a log capture and an exit capture; destruction tears it all
// down again. One harness per test.
class EngineHarness {
public:
    EngineHarness();
    ~EngineHarness();
    EngineHarness(const EngineHarness&) = delete;
    EngineHarness& operator=(const EngineHarness&) = delete;

    cocos2d::CCDirector* director() const { return cocos2d::CCDirector::sharedDirector(); }

    // Runs the scene and steps one frame of dt 0, so that it has entered.
    cocos2d::CCScene* runScene(cocos2d::CCScene* scene);
    // Wraps the node in a new scene and runs that.
    cocos2d::CCScene* runNode(cocos2d::CCNode* node);
    // Frames with an explicit dt; the fake clock advances by dt before each.
    void step(float dt, int frames = 1);
    // Steps frames of dt until at least the given time has passed.
    void advance(float seconds, float dt = 1.0f / 30);

    // Touches at GL points (origin bottom left). touchBegan returns the finger's id.
    int touchBegan(float x, float y);
    void touchMoved(int id, float x, float y);
    void touchEnded(int id, float x, float y);
    void touchCancelled(int id, float x, float y);
    // Began and ended at the same point.
    void tap(float x, float y);
    void backKey();
    void menuKey();

    // Depth first, the root included.
    static cocos2d::CCNode* findByTag(cocos2d::CCNode* root, int tag);
    template <class T>
    static T* findByType(cocos2d::CCNode* root) {
        if (!root) return nullptr;
        if (T* t = dynamic_cast<T*>(root)) return t;
        if (cocos2d::CCArray* children = root->getChildren()) {
            for (cocos2d::CCObject* o : children->data()) {
                if (T* t = findByType<T>(static_cast<cocos2d::CCNode*>(o))) return t;
            }
        }
        return nullptr;
    }
    template <class T>
    static std::vector<T*> findAllByType(cocos2d::CCNode* root) {
        std::vector<T*> found;
        collect(root, found);
        return found;
    }
    cocos2d::CCNode* findByTag(int tag) const { return findByTag(director()->getRunningScene(), tag); }

    // What the last frame drew, in draw order.
    cocos2d::CCRecordingRenderer& renderer() { return m_renderer; }
    const std::vector<cocos2d::CCDrawRecord>& drawn() const { return m_renderer.records(); }
    // Ids of the drawn nodes in draw order.
    std::vector<unsigned int> drawnIds() const;

    // Draws the running scene as it stands (no time passes) with the offscreen SDL renderer, at
    // the view's size, and saves it as a PNG, complete on return unless `wait` is false. The
    // recording renderer stays installed.
    bool snapshot(const std::string& path, bool wait = true);
    // The same frame's pixels (0xAARRGGBB, rows top to bottom); empty on failure.
    std::vector<uint32_t> snapshotPixels();

    // The fake clock (seconds since an arbitrary start).
    void setClock(long seconds, long microseconds);
    void advanceClock(double seconds);
    cocos2d::cc_timeval clock() const { return m_now; }

    const std::vector<std::string>& logLines() const { return m_log; }
    bool logged(const std::string& line) const;
    const std::vector<int>& exitCalls() const { return m_exits; }

private:
    template <class T>
    static void collect(cocos2d::CCNode* node, std::vector<T*>& found) {
        if (!node) return;
        if (T* t = dynamic_cast<T*>(node)) found.push_back(t);
        if (cocos2d::CCArray* children = node->getChildren()) {
            for (cocos2d::CCObject* o : children->data()) collect(static_cast<cocos2d::CCNode*>(o), found);
        }
    }
    void reset();
    cocos2d::CCPoint toView(float x, float y) const;

    cocos2d::CCSDLRenderer* pictureRenderer();

    cocos2d::CCRecordingRenderer m_renderer;
    std::unique_ptr<cocos2d::CCSDLRenderer> m_picture;
    cocos2d::cc_timeval m_now;
    std::vector<std::string> m_log;
    std::vector<int> m_exits;
    int m_nextTouchId = 1;
};

} // namespace testsupport
