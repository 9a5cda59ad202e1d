#pragma once
#include "engine/base/CCGeometry.h"

NS_CC_BEGIN

// What the system keyboard reports when it shows or hides: its frame before and after, in GL
// points (origin bottom left), and how long its animation takes.
struct CCIMEKeyboardNotificationInfo {
    CCRect begin;
    CCRect end;
    float duration = 0;
};

// An object that can take the keyboard's input. It is known to the IME dispatcher for its whole
// life (added on construction, removed on destruction); at most one delegate is attached, and
// only the attached one receives typed text and deletions. Every delegate hears the keyboard
// show and hide.
class CCIMEDelegate {
public:
    virtual ~CCIMEDelegate();

    // Asks the dispatcher to make this the attached delegate (or to let it go).
    virtual bool attachWithIME();
    virtual bool detachWithIME();

protected:
    friend class CCIMEDispatcher;
    CCIMEDelegate();

    virtual bool canAttachWithIME() { return false; }
    virtual void didAttachWithIME() {}
    virtual bool canDetachWithIME() { return false; }
    virtual void didDetachWithIME() {}

    // Text from the keyboard, UTF-8, `len` bytes; "\n" is the Return key.
    virtual void insertText(const char* text, int len) { (void)text; (void)len; }
    virtual void deleteBackward() {}
    virtual const char* getContentText() { return nullptr; }

    virtual void keyboardWillShow(CCIMEKeyboardNotificationInfo& info) { (void)info; }
    virtual void keyboardDidShow(CCIMEKeyboardNotificationInfo& info) { (void)info; }
    virtual void keyboardWillHide(CCIMEKeyboardNotificationInfo& info) { (void)info; }
    virtual void keyboardDidHide(CCIMEKeyboardNotificationInfo& info) { (void)info; }
};

NS_CC_END
