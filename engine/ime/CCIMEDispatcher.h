#pragma once
#include <vector>

#include "engine/ime/CCIMEDelegate.h"

NS_CC_BEGIN

// Hands the keyboard's input to the one attached delegate. Main thread only.
//
// Attaching a delegate while another is attached asks the old one whether it may let go and the
// new one whether it may take over; when both agree the old one hears didDetachWithIME before the
// new one hears didAttachWithIME. A delegate that goes away is detached silently. Keyboard show
// and hide go to every delegate, in the order they were made; delegates made or destroyed during
// such a notice are handled safely.
class CCIMEDispatcher {
public:
    static CCIMEDispatcher* sharedDispatcher();

    void addDelegate(CCIMEDelegate* delegate);
    void removeDelegate(CCIMEDelegate* delegate);
    bool attachDelegateWithIME(CCIMEDelegate* delegate);
    bool detachDelegateWithIME(CCIMEDelegate* delegate);
    CCIMEDelegate* attachedDelegate() const { return m_pAttached; }

    // From the platform (the desktop host, or tests): typed text, Backspace, the keyboard.
    void dispatchInsertText(const char* text, int len);
    void dispatchDeleteBackward();
    const char* getContentText();
    void dispatchKeyboardWillShow(CCIMEKeyboardNotificationInfo& info);
    void dispatchKeyboardDidShow(CCIMEKeyboardNotificationInfo& info);
    void dispatchKeyboardWillHide(CCIMEKeyboardNotificationInfo& info);
    void dispatchKeyboardDidHide(CCIMEKeyboardNotificationInfo& info);

private:
    CCIMEDispatcher() = default;
    bool isKnown(CCIMEDelegate* delegate) const;
    void notifyAll(void (CCIMEDelegate::*notice)(CCIMEKeyboardNotificationInfo&),
                   CCIMEKeyboardNotificationInfo& info);

    std::vector<CCIMEDelegate*> m_delegates;
    CCIMEDelegate* m_pAttached = nullptr;
};

NS_CC_END
