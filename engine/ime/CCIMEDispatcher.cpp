/*
 * Routes typed text to a single attached delegate and keyboard show and hide notices to the
 * registered ones. A delegate's base constructor and destructor add it to and remove it from the
 * shared dispatcher, so the list holds plain pointers and owns nothing. Attach and detach requests
 * first ask the delegates concerned, and only when they agree does the attached pointer change,
 * which the text calls then read.
 */
#include "engine/ime/CCIMEDispatcher.h"

#include <algorithm>

NS_CC_BEGIN

CCIMEDelegate::CCIMEDelegate() { CCIMEDispatcher::sharedDispatcher()->addDelegate(this); }

CCIMEDelegate::~CCIMEDelegate() { CCIMEDispatcher::sharedDispatcher()->removeDelegate(this); }

bool CCIMEDelegate::attachWithIME() { return CCIMEDispatcher::sharedDispatcher()->attachDelegateWithIME(this); }

bool CCIMEDelegate::detachWithIME() { return CCIMEDispatcher::sharedDispatcher()->detachDelegateWithIME(this); }

CCIMEDispatcher* CCIMEDispatcher::sharedDispatcher() {
    // Built on first use, inside the first delegate's constructor, so a delegate with static
    // storage is destroyed before the dispatcher it unregisters from.
    static CCIMEDispatcher dispatcher;  // delegates remove themselves, so it never holds a stale one
    return &dispatcher;
}

bool CCIMEDispatcher::isKnown(CCIMEDelegate* delegate) const {
    return std::find(m_delegates.begin(), m_delegates.end(), delegate) != m_delegates.end();
}

void CCIMEDispatcher::addDelegate(CCIMEDelegate* delegate) {
    if (delegate && !isKnown(delegate)) m_delegates.push_back(delegate);
}

void CCIMEDispatcher::removeDelegate(CCIMEDelegate* delegate) {
    m_delegates.erase(std::remove(m_delegates.begin(), m_delegates.end(), delegate), m_delegates.end());
    // No didDetachWithIME here: when called from the base destructor, the derived part is already
    // gone and a virtual call would reach only the base version.
    if (m_pAttached == delegate) m_pAttached = nullptr;
}

bool CCIMEDispatcher::attachDelegateWithIME(CCIMEDelegate* delegate) {
    if (!delegate || !isKnown(delegate)) return false;
    if (m_pAttached == delegate) return true;
    CCIMEDelegate* old = m_pAttached;
    // Both questions come before any change, so a refusal from either side leaves the old delegate
    // attached.
    if (old && !old->canDetachWithIME()) return false;
    if (!delegate->canAttachWithIME()) return false;
    m_pAttached = nullptr;
    if (old) old->didDetachWithIME();
    m_pAttached = delegate;
    delegate->didAttachWithIME();
    return true;
}

bool CCIMEDispatcher::detachDelegateWithIME(CCIMEDelegate* delegate) {
    if (!delegate || m_pAttached != delegate) return false;
    if (!delegate->canDetachWithIME()) return false;
    // Cleared before the callback, so that didDetachWithIME may attach another delegate without
    // this one being asked again.
    m_pAttached = nullptr;
    delegate->didDetachWithIME();
    return true;
}

void CCIMEDispatcher::dispatchInsertText(const char* text, int len) {
    if (m_pAttached && text && len > 0) m_pAttached->insertText(text, len);
}

void CCIMEDispatcher::dispatchDeleteBackward() {
    if (m_pAttached) m_pAttached->deleteBackward();
}

const char* CCIMEDispatcher::getContentText() {
    const char* text = m_pAttached ? m_pAttached->getContentText() : nullptr;
    return text ? text : "";
}

void CCIMEDispatcher::notifyAll(void (CCIMEDelegate::*notice)(CCIMEKeyboardNotificationInfo&),
                                CCIMEKeyboardNotificationInfo& info) {
    // A copy: a notice may create or destroy delegates; destroyed ones are skipped.
    const std::vector<CCIMEDelegate*> delegates = m_delegates;
    for (CCIMEDelegate* delegate : delegates) {
        // Delegates made during the notice are missing from the copy and don't hear it.
        if (isKnown(delegate)) (delegate->*notice)(info);
    }
}

void CCIMEDispatcher::dispatchKeyboardWillShow(CCIMEKeyboardNotificationInfo& info) {
    notifyAll(&CCIMEDelegate::keyboardWillShow, info);
}

void CCIMEDispatcher::dispatchKeyboardDidShow(CCIMEKeyboardNotificationInfo& info) {
    notifyAll(&CCIMEDelegate::keyboardDidShow, info);
}

void CCIMEDispatcher::dispatchKeyboardWillHide(CCIMEKeyboardNotificationInfo& info) {
    notifyAll(&CCIMEDelegate::keyboardWillHide, info);
}

void CCIMEDispatcher::dispatchKeyboardDidHide(CCIMEKeyboardNotificationInfo& info) {
    notifyAll(&CCIMEDelegate::keyboardDidHide, info);
}

NS_CC_END
