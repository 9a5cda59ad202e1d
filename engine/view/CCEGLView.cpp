/*
 * Turns the host's finger reports into touch objects and passes them to the director's dispatcher.
 * A map by finger id keeps one CCTouch from begin to end or cancel, so that handlers see the same
 * object through all phases and can match it to their claims. Each handler method gathers the
 * fingers it accepts into a set and dispatches once for the whole report, or not at all if the set
 * is empty. The view is a single instance, made on first use.
 */
#include "engine/view/CCEGLView.h"

#include <map>

#include "engine/base/CCEvent.h"
#include "engine/base/CCSet.h"
#include "engine/director/CCDirector.h"
#include "engine/touch/CCTouch.h"
#include "engine/touch/CCTouchDispatcher.h"
#include "engine/view/CCRenderer.h"

NS_CC_BEGIN

namespace {
CCRenderer g_defaultRenderer;
CCEGLView* g_view = nullptr;
}

// Fingers that are down, by the host's id.
struct CCEGLView::Active {
    std::map<int, CCTouch*> touches;
};

CCEGLView* CCEGLView::sharedOpenGLView() {
    if (!g_view) g_view = new CCEGLView();
    return g_view;
}

// Pointers to the old view are invalid after this; the next sharedOpenGLView call builds a new one
// with default state.
void CCEGLView::resetSharedView() {
    delete g_view;
    g_view = nullptr;
}

CCEGLView::CCEGLView()
    : m_obScreenSize(1024, 768), m_bScissorEnabled(false), m_pRenderer(&g_defaultRenderer), m_pActive(new Active()) {}

CCEGLView::~CCEGLView() {
    releaseTouches();
    delete m_pActive;
}

// Drops the map's references without dispatching anything to the delegates.
void CCEGLView::releaseTouches() {
    for (auto& kv : m_pActive->touches) kv.second->release();
    m_pActive->touches.clear();
}

void CCEGLView::setFrameSize(float width, float height) { m_obScreenSize = CCSize(width, height); }

void CCEGLView::setScissorInPoints(float x, float y, float w, float h) { m_obScissorRect = CCRect(x, y, w, h); }

void CCEGLView::setRenderer(CCRenderer* renderer) { m_pRenderer = renderer ? renderer : &g_defaultRenderer; }

void CCEGLView::handleTouchesBegin(int num, int ids[], float xs[], float ys[]) {
    CCSet* set = new CCSet();
    for (int i = 0; i < num; ++i) {
        // This also covers an id given twice in one report: for ids 1, 1 the second entry is
        // skipped.
        if (m_pActive->touches.count(ids[i])) continue;  // already down
        CCTouch* touch = new CCTouch();
        touch->setTouchInfo(ids[i], xs[i], ys[i]);
        // The map keeps the creating reference until the finger is lifted or the view goes away.
        m_pActive->touches[ids[i]] = touch;
        set->addObject(touch);
    }
    if (set->count() > 0) {
        CCEvent* event = new CCEvent();
        CCDirector::sharedDirector()->getTouchDispatcher()->touchesBegan(set, event);
        event->release();
    }
    set->release();
}

void CCEGLView::handleTouchesMove(int num, int ids[], float xs[], float ys[]) {
    CCSet* set = new CCSet();
    for (int i = 0; i < num; ++i) {
        auto it = m_pActive->touches.find(ids[i]);
        // Moves of a finger that was not seen going down are ignored.
        if (it == m_pActive->touches.end()) continue;
        it->second->setTouchInfo(ids[i], xs[i], ys[i]);
        set->addObject(it->second);
    }
    if (set->count() > 0) {
        CCEvent* event = new CCEvent();
        CCDirector::sharedDirector()->getTouchDispatcher()->touchesMoved(set, event);
        event->release();
    }
    set->release();
}

void CCEGLView::handleTouchesFinish(int num, int ids[], float xs[], float ys[], bool cancelled) {
    CCSet* set = new CCSet();
    for (int i = 0; i < num; ++i) {
        auto it = m_pActive->touches.find(ids[i]);
        if (it == m_pActive->touches.end()) continue;
        // The final position is recorded first, so the handlers' delta covers the last stretch.
        it->second->setTouchInfo(ids[i], xs[i], ys[i]);
        set->addObject(it->second);
        it->second->release();  // the set holds it through the dispatch
        // The finger leaves the map before the dispatch, so a handler that causes a new begin with
        // the same id gets a fresh touch.
        m_pActive->touches.erase(it);
    }
    if (set->count() > 0) {
        CCEvent* event = new CCEvent();
        CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
        if (cancelled) {
            dispatcher->touchesCancelled(set, event);
        } else {
            dispatcher->touchesEnded(set, event);
        }
        event->release();
    }
    set->release();
}

void CCEGLView::handleTouchesEnd(int num, int ids[], float xs[], float ys[]) {
    handleTouchesFinish(num, ids, xs, ys, false);
}

void CCEGLView::handleTouchesCancel(int num, int ids[], float xs[], float ys[]) {
    handleTouchesFinish(num, ids, xs, ys, true);
}

NS_CC_END
