/*
 * Routes sets of touches to two priority-ordered lists of handlers, targeted first and standard
 * after. Each handler owns a reference to its delegate and, if targeted, to the touches it has
 * claimed; those claims decide who receives the later phases. While touches() runs, the lists are
 * locked: the public add, remove and priority calls only queue a request, and the outermost
 * dispatch applies the queue when it is done. The force methods change the lists directly and must
 * not run while a list is being walked.
 */
#include "engine/touch/CCTouchDispatcher.h"

#include <algorithm>

#include "engine/base/CCLog.h"
#include "engine/base/CCSet.h"
#include "engine/touch/CCTouch.h"
#include "engine/touch/CCTouchDelegate.h"

NS_CC_BEGIN

CCTouchDispatcher::CCTouchDispatcher() : m_bLocked(false), m_bDispatchEvents(true) {}

CCTouchDispatcher::~CCTouchDispatcher() {
    forceRemoveAll();
    // Queued adds still hold a reference to their delegate; the other kinds of request carry a
    // null object, which the macro skips.
    for (Pending& p : m_pending) CC_SAFE_RELEASE(p.object);
}

// With priorities -1, 0, 0, 5, a new handler of priority 0 lands at position 1, ahead of both
// zeros. The binary search relies on the list being sorted already, so a handler's priority must
// not change while it is in the list.
void CCTouchDispatcher::insertByPriority(std::vector<Handler*>& list, Handler* handler) {
    // Before every handler of the same or a higher priority value.
    auto it = std::lower_bound(list.begin(), list.end(), handler->priority,
                               [](const Handler* h, int p) { return h->priority < p; });
    list.insert(it, handler);
}

void CCTouchDispatcher::releaseHandler(Handler* handler) {
    for (CCTouch* t : handler->claimed) t->release();
    // The object is kept aside so that its release comes last: it may destroy the delegate, whose
    // destructor can call back into the dispatcher after the handler is gone.
    CCObject* object = handler->object;
    delete handler;
    CC_SAFE_RELEASE(object);
}

bool CCTouchDispatcher::isTargeted(const CCTouchDelegate* delegate) const {
    return std::any_of(m_targeted.begin(), m_targeted.end(), [&](const Handler* h) { return h->delegate == delegate; });
}

bool CCTouchDispatcher::isStandard(const CCTouchDelegate* delegate) const {
    return std::any_of(m_standard.begin(), m_standard.end(), [&](const Handler* h) { return h->delegate == delegate; });
}

void CCTouchDispatcher::forceAdd(std::vector<Handler*>& list, CCTouchDelegate* delegate, int priority, bool swallows) {
    // The check covers one list only, so a delegate may be both targeted and standard. A refused
    // repeat leaves the old priority and swallow setting as they were.
    for (const Handler* h : list) {
        if (h->delegate == delegate) {
            CCLog("CCTouchDispatcher: the delegate is already registered");
            return;
        }
    }
    // The cast gives null for a delegate that isn't a CCObject; such a delegate is registered but
    // not kept alive.
    CCObject* object = dynamic_cast<CCObject*>(delegate);
    CC_SAFE_RETAIN(object);
    insertByPriority(list, new Handler{delegate, object, priority, swallows, {}});
}

void CCTouchDispatcher::addStandardDelegate(CCTouchDelegate* delegate, int priority) {
    if (!delegate) return;
    if (m_bLocked) {
        CCObject* object = dynamic_cast<CCObject*>(delegate);
        // The queue takes its own reference, so the delegate lives until the request is applied,
        // even if its owner lets go during the dispatch.
        CC_SAFE_RETAIN(object);
        m_pending.push_back(Pending{kAddStandard, delegate, object, priority, false});
        return;
    }
    forceAdd(m_standard, delegate, priority, false);
}

void CCTouchDispatcher::addTargetedDelegate(CCTouchDelegate* delegate, int priority, bool swallowsTouches) {
    if (!delegate) return;
    if (m_bLocked) {
        CCObject* object = dynamic_cast<CCObject*>(delegate);
        CC_SAFE_RETAIN(object);
        m_pending.push_back(Pending{kAddTargeted, delegate, object, priority, swallowsTouches});
        return;
    }
    forceAdd(m_targeted, delegate, priority, swallowsTouches);
}

void CCTouchDispatcher::forceRemove(CCTouchDelegate* delegate) {
    // Handlers are collected first and released once both lists are final, because a release can
    // run a destructor that calls removeDelegate again and would change a list in use.
    std::vector<Handler*> removed;
    for (std::vector<Handler*>* list : {&m_targeted, &m_standard}) {
        auto it = std::find_if(list->begin(), list->end(), [&](const Handler* h) { return h->delegate == delegate; });
        if (it != list->end()) {
            removed.push_back(*it);
            list->erase(it);
        }
    }
    for (Handler* h : removed) releaseHandler(h);
}

void CCTouchDispatcher::removeDelegate(CCTouchDelegate* delegate) {
    if (!delegate) return;
    if (m_bLocked) {
        // The delegate stays in its list until the outermost dispatch ends, so it can still be
        // called for the rest of it.
        m_pending.push_back(Pending{kRemove, delegate, nullptr, 0, false});
        return;
    }
    forceRemove(delegate);
}

void CCTouchDispatcher::forceRemoveAll() {
    // As in forceRemove, the lists are emptied before the first release can run outside code.
    std::vector<Handler*> removed;
    removed.insert(removed.end(), m_targeted.begin(), m_targeted.end());
    removed.insert(removed.end(), m_standard.begin(), m_standard.end());
    m_targeted.clear();
    m_standard.clear();
    for (Handler* h : removed) releaseHandler(h);
}

void CCTouchDispatcher::removeAllDelegates() {
    if (m_bLocked) {
        m_pending.push_back(Pending{kRemoveAll, nullptr, nullptr, 0, false});
        return;
    }
    forceRemoveAll();
}

void CCTouchDispatcher::forceSetPriority(int priority, CCTouchDelegate* delegate) {
    for (std::vector<Handler*>* list : {&m_targeted, &m_standard}) {
        auto it = std::find_if(list->begin(), list->end(), [&](const Handler* h) { return h->delegate == delegate; });
        if (it == list->end()) continue;
        Handler* h = *it;
        // The handler is taken out and inserted anew to keep the list sorted. It keeps its claims,
        // and it goes ahead of others with the same priority, even if its own value did not
        // change.
        list->erase(it);
        h->priority = priority;
        insertByPriority(*list, h);
    }
}

void CCTouchDispatcher::setPriority(int priority, CCTouchDelegate* delegate) {
    if (!delegate) return;
    if (m_bLocked) {
        m_pending.push_back(Pending{kSetPriority, delegate, nullptr, priority, false});
        return;
    }
    forceSetPriority(priority, delegate);
}

void CCTouchDispatcher::touches(CCSet* pTouches, CCEvent* event, unsigned int index) {
    if (!m_bDispatchEvents || !pTouches || index >= ccTouchMax) return;
    // A handler may dispatch touches itself. That inner call finds the lock set and leaves
    // unlocking and the queue to the outer one, which is still walking the lists.
    const bool outermost = !m_bLocked;
    m_bLocked = true;

    // A copy is needed only when swallowed touches must be hidden from standard delegates. The
    // loop below walks the original set, so removing from the copy doesn't disturb it, and the
    // caller's set stays whole.
    const bool needsMutableSet = !m_targeted.empty() && !m_standard.empty();
    CCSet* remaining = needsMutableSet ? pTouches->copy() : pTouches;

    if (!m_targeted.empty()) {
        for (CCObject* o : *pTouches) {
            CCTouch* touch = static_cast<CCTouch*>(o);
            for (Handler* h : m_targeted) {
                bool claimed = false;
                if (index == CCTOUCHBEGAN) {
                    claimed = h->delegate->ccTouchBegan(touch, event);
                    if (claimed) {
                        // The claim holds the touch from began until ended or cancelled, beyond
                        // the life of the set that brought it.
                        touch->retain();
                        h->claimed.push_back(touch);
                    }
                } else {
                    // A handler that didn't claim this touch at began is passed over in the later
                    // phases.
                    auto it = std::find(h->claimed.begin(), h->claimed.end(), touch);
                    if (it != h->claimed.end()) {
                        claimed = true;
                        if (index == CCTOUCHMOVED) {
                            h->delegate->ccTouchMoved(touch, event);
                        } else {
                            // The claim ends with the touch; drop it before the handler runs.
                            h->claimed.erase(it);
                            if (index == CCTOUCHENDED) {
                                h->delegate->ccTouchEnded(touch, event);
                            } else {
                                h->delegate->ccTouchCancelled(touch, event);
                            }
                            touch->release();
                        }
                    }
                }
                // If A swallows and claims a touch ahead of B, B isn't asked at began, and
                // standard delegates don't see the touch. If A claims without swallowing, the
                // touch goes on to both.
                if (claimed && h->swallows) {
                    if (needsMutableSet) remaining->removeObject(touch);
                    break;
                }
            }
        }
    }

    // Standard delegates are not called at all when every touch was swallowed.
    if (!m_standard.empty() && remaining->count() > 0) {
        for (Handler* h : m_standard) {
            switch (index) {
                case CCTOUCHBEGAN: h->delegate->ccTouchesBegan(remaining, event); break;
                case CCTOUCHMOVED: h->delegate->ccTouchesMoved(remaining, event); break;
                case CCTOUCHENDED: h->delegate->ccTouchesEnded(remaining, event); break;
                default: h->delegate->ccTouchesCancelled(remaining, event); break;
            }
        }
    }
    if (needsMutableSet) remaining->release();

    if (!outermost) return;
    // Unlocking comes first, so requests made by destructors during the steps below act at once
    // instead of joining the queue.
    m_bLocked = false;
    // Apply what the handlers asked for, in order. Applying may run destructors that ask again.
    while (!m_pending.empty()) {
        std::vector<Pending> pending;
        // Working on a swapped-out list keeps the loop valid if m_pending changes meanwhile.
        pending.swap(m_pending);
        for (Pending& p : pending) {
            switch (p.kind) {
                case kAddStandard: forceAdd(m_standard, p.delegate, p.priority, false); break;
                case kAddTargeted: forceAdd(m_targeted, p.delegate, p.priority, p.swallows); break;
                case kRemove: forceRemove(p.delegate); break;
                case kRemoveAll: forceRemoveAll(); break;
                case kSetPriority: forceSetPriority(p.priority, p.delegate); break;
            }
        }
        // The queue's references go only after the whole batch, so a delegate added and then
        // removed in one dispatch is still alive when its removal is applied. A registered one has
        // its handler's reference by now.
        for (Pending& p : pending) CC_SAFE_RELEASE(p.object);
    }
}

void CCTouchDispatcher::touchesBegan(CCSet* t, CCEvent* e) { touches(t, e, CCTOUCHBEGAN); }
void CCTouchDispatcher::touchesMoved(CCSet* t, CCEvent* e) { touches(t, e, CCTOUCHMOVED); }
void CCTouchDispatcher::touchesEnded(CCSet* t, CCEvent* e) { touches(t, e, CCTOUCHENDED); }
void CCTouchDispatcher::touchesCancelled(CCSet* t, CCEvent* e) { touches(t, e, CCTOUCHCANCELLED); }

NS_CC_END
