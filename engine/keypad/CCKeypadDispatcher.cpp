/*
 * Calls the registered delegates for a device key. While a dispatch runs, adds and removes are
 * queued in call order and replayed after the loop, so the list isn't changed under the iteration.
 * Each entry keeps one reference through the delegate's CCObject side, taken on adding and
 * released on removal.
 */
#include "engine/keypad/CCKeypadDispatcher.h"

#include <algorithm>

#include "engine/keypad/CCKeypadDelegate.h"

NS_CC_BEGIN

CCKeypadDispatcher::CCKeypadDispatcher() : m_bLocked(false) {}

CCKeypadDispatcher::~CCKeypadDispatcher() {
    removeAllDelegates();
    // Adds that were never replayed still hold their reference.
    for (Pending& p : m_pending) CC_SAFE_RELEASE(p.object);
}

bool CCKeypadDispatcher::isRegistered(const CCKeypadDelegate* delegate) const {
    return std::any_of(m_delegates.begin(), m_delegates.end(), [&](const Entry& e) { return e.delegate == delegate; });
}

void CCKeypadDispatcher::addDelegate(CCKeypadDelegate* delegate) {
    if (!delegate) return;
    if (m_bLocked) {
        // Retained now, so that the delegate lives until the replay even if its owner lets go of
        // it first.
        CCObject* object = dynamic_cast<CCObject*>(delegate);
        CC_SAFE_RETAIN(object);
        m_pending.push_back(Pending{true, delegate, object});
        return;
    }
    forceAddDelegate(delegate);
}

void CCKeypadDispatcher::removeDelegate(CCKeypadDelegate* delegate) {
    if (!delegate) return;
    if (m_bLocked) {
        // Needs no reference: the replay only compares this pointer with the entries' and doesn't
        // follow it.
        m_pending.push_back(Pending{false, delegate, nullptr});
        return;
    }
    forceRemoveDelegate(delegate);
}

// Ignores the lock, so it must not be called from a key callback; the replay uses it once the lock
// is off.
void CCKeypadDispatcher::forceAddDelegate(CCKeypadDelegate* delegate) {
    if (!delegate || isRegistered(delegate)) return;
    CCObject* object = dynamic_cast<CCObject*>(delegate);
    CC_SAFE_RETAIN(object);
    m_delegates.push_back(Entry{delegate, object});
}

void CCKeypadDispatcher::forceRemoveDelegate(CCKeypadDelegate* delegate) {
    auto it = std::find_if(m_delegates.begin(), m_delegates.end(), [&](const Entry& e) { return e.delegate == delegate; });
    if (it == m_delegates.end()) return;
    CCObject* object = it->object;
    // Erased before the release, which may run a destructor that calls back into this dispatcher.
    m_delegates.erase(it);
    CC_SAFE_RELEASE(object);
}

void CCKeypadDispatcher::removeAllDelegates() {
    if (m_bLocked) {
        // Also those added earlier in this dispatch, which are still pending.
        std::vector<CCKeypadDelegate*> all;
        for (const Entry& e : m_delegates) all.push_back(e.delegate);
        for (const Pending& p : m_pending) {
            if (p.add) all.push_back(p.delegate);
        }
        // Queued behind the earlier adds: [add A] becomes [add A, remove A], while an add made
        // later in the same dispatch still takes effect.
        for (CCKeypadDelegate* d : all) m_pending.push_back(Pending{false, d, nullptr});
        return;
    }
    std::vector<Entry> old;
    old.swap(m_delegates);
    for (Entry& e : old) CC_SAFE_RELEASE(e.object);
}

bool CCKeypadDispatcher::dispatchKeypadMSG(ccKeypadMSGType msgType) {
    if (m_bLocked) return false;  // no nested dispatch
    m_bLocked = true;
    for (const Entry& e : m_delegates) {
        switch (msgType) {
            case kTypeBackClicked: e.delegate->keyBackClicked(); break;
            case kTypeMenuClicked: e.delegate->keyMenuClicked(); break;
        }
    }
    m_bLocked = false;
    while (!m_pending.empty()) {
        std::vector<Pending> pending;
        pending.swap(m_pending);
        for (Pending& p : pending) {
            if (p.add) {
                forceAddDelegate(p.delegate);
            } else {
                forceRemoveDelegate(p.delegate);
            }
        }
        // Released only after the whole batch, when forceAddDelegate has taken its own reference,
        // so a new delegate's count can't reach zero in between.
        for (Pending& p : pending) CC_SAFE_RELEASE(p.object);
    }
    return true;
}

NS_CC_END
