/*
 * Runs the engine under test control: the clock, log sink, exit handler and renderer are replaced
 * by ones that use this object's members. Frames go through step, which moves the clock and then
 * runs the director's main loop; runScene and advance build on it. Touches and keys are fed to the
 * view and the keypad dispatcher as input. Snapshots use a separate offscreen renderer, so the
 * recorded draws stay as the last frame left them.
 */
#include "tests/support/EngineHarness.h"

#include <cmath>

#include "engine/render/CCFrameWriter.h"

USING_NS_CC;

namespace testsupport {

EngineHarness::EngineHarness() : m_now{1000000, 0} {
    reset();
    CCTime::setTimeSource([this](cc_timeval* tp) { *tp = m_now; });
    CCSetLogSink([this](const std::string& line) { m_log.push_back(line); });
    CCSetProcessExitHandler([this](int status) { m_exits.push_back(status); });
    CCEGLView::sharedOpenGLView()->setRenderer(&m_renderer);
}

EngineHarness::~EngineHarness() {
    // The engine is torn down while the clock, log and exit hooks are still installed. They
    // capture this, so they must be cleared before the members go.
    reset();
    CCEGLView::resetSharedView();  // the next view must not point at our renderer
    CCTime::setTimeSource(nullptr);
    CCSetLogSink(nullptr);
    CCSetProcessExitHandler(nullptr);
}

void EngineHarness::reset() {
    CCDirector::purgeSharedDirector();
    CCPoolManager::sharedPoolManager()->finalize();
    CCEGLView::resetSharedView();
    // Resetting the view drops its renderer, so the new shared view must be given ours again.
    CCEGLView::sharedOpenGLView()->setRenderer(&m_renderer);
    m_renderer.clear();
}

CCScene* EngineHarness::runScene(CCScene* scene) {
    director()->runWithScene(scene);
    step(0);
    return scene;
}

CCScene* EngineHarness::runNode(CCNode* node) {
    CCScene* scene = CCScene::create();
    scene->addChild(node);
    return runScene(scene);
}

void EngineHarness::step(float dt, int frames) {
    for (int i = 0; i < frames; ++i) {
        // The clock moves first, so code run in this frame that reads the time sees the frame's
        // end, in line with dt.
        advanceClock(dt);
        director()->mainLoop(dt);
    }
}

void EngineHarness::advance(float seconds, float dt) {
    // The small allowance absorbs float error: a quotient of 5.00001 still gives 5 frames, while
    // 5.5 gives 6.
    const int frames = static_cast<int>(std::ceil(seconds / dt - 1e-4f));
    step(dt, frames);
}

CCSDLRenderer* EngineHarness::pictureRenderer() {
    const CCSize size = CCEGLView::sharedOpenGLView()->getFrameSize();
    const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
    // The offscreen renderer is kept between pictures and rebuilt when the view's size changes; it
    // stays null if creation fails, which both callers check.
    if (!m_picture || m_picture->width() != w || m_picture->height() != h) m_picture = CCSDLRenderer::createOffscreen(w, h);
    if (m_picture) m_picture->drawTree(director()->getRunningScene());
    return m_picture.get();
}

bool EngineHarness::snapshot(const std::string& path, bool wait) {
    CCSDLRenderer* renderer = pictureRenderer();
    if (!renderer || !renderer->saveFrame(path.c_str())) return false;
    // Without wait, true means that saveFrame accepted the frame, and the file may not be complete
    // yet; flush waits for the writer and decides the result.
    return !wait || CCFrameWriter::shared().flush();
}

std::vector<uint32_t> EngineHarness::snapshotPixels() {
    std::vector<uint32_t> pixels;
    CCSDLRenderer* renderer = pictureRenderer();
    if (!renderer || !renderer->readFrame(pixels)) pixels.clear();
    return pixels;
}

CCPoint EngineHarness::toView(float x, float y) const {
    // Tests give y from the bottom while the view counts from the top: at height 768, y 100
    // becomes 668.
    return CCPoint(x, CCEGLView::sharedOpenGLView()->getFrameSize().height - y);
}

int EngineHarness::touchBegan(float x, float y) {
    // Every touch gets a new id, so several fingers can be down at once; pass the id on to the
    // later move, end or cancel.
    int id = m_nextTouchId++;
    CCPoint p = toView(x, y);
    CCEGLView::sharedOpenGLView()->handleTouchesBegin(1, &id, &p.x, &p.y);
    return id;
}

void EngineHarness::touchMoved(int id, float x, float y) {
    CCPoint p = toView(x, y);
    CCEGLView::sharedOpenGLView()->handleTouchesMove(1, &id, &p.x, &p.y);
}

void EngineHarness::touchEnded(int id, float x, float y) {
    CCPoint p = toView(x, y);
    CCEGLView::sharedOpenGLView()->handleTouchesEnd(1, &id, &p.x, &p.y);
}

void EngineHarness::touchCancelled(int id, float x, float y) {
    CCPoint p = toView(x, y);
    CCEGLView::sharedOpenGLView()->handleTouchesCancel(1, &id, &p.x, &p.y);
}

void EngineHarness::tap(float x, float y) { touchEnded(touchBegan(x, y), x, y); }

void EngineHarness::backKey() { director()->getKeypadDispatcher()->dispatchKeypadMSG(kTypeBackClicked); }

void EngineHarness::menuKey() { director()->getKeypadDispatcher()->dispatchKeypadMSG(kTypeMenuClicked); }

CCNode* EngineHarness::findByTag(CCNode* root, int tag) {
    if (!root) return nullptr;
    // The root is tested before its children, so with duplicate tags the first node in depth-first
    // order wins.
    if (root->getTag() == tag) return root;
    if (CCArray* children = root->getChildren()) {
        for (CCObject* o : children->data()) {
            if (CCNode* n = findByTag(static_cast<CCNode*>(o), tag)) return n;
        }
    }
    return nullptr;
}

std::vector<unsigned int> EngineHarness::drawnIds() const {
    std::vector<unsigned int> ids;
    for (const CCDrawRecord& r : m_renderer.records()) ids.push_back(r.id);
    return ids;
}

void EngineHarness::setClock(long seconds, long microseconds) { m_now = cc_timeval{seconds, microseconds}; }

void EngineHarness::advanceClock(double seconds) {
    // Whole microseconds avoid drift over many steps, and long long holds the product where long
    // has 32 bits. From 1000000 s and 900000 us, adding 0.25 gives 1000001 s and 150000 us.
    long long us = static_cast<long long>(m_now.tv_sec) * 1000000 + m_now.tv_usec +
                   static_cast<long long>(std::llround(seconds * 1e6));
    m_now.tv_sec = static_cast<long>(us / 1000000);
    m_now.tv_usec = static_cast<long>(us % 1000000);
}

bool EngineHarness::logged(const std::string& line) const {
    for (const std::string& l : m_log) {
        // Matches a whole line, not a part of it.
        if (l == line) return true;
    }
    return false;
}

} // namespace testsupport
