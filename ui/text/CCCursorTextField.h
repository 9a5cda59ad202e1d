#pragma once
#include "engine/cocos2d.h"

// The one-line text input: an engine text field with a blinking cursor, a fixed input width that
// limits how much can be typed, an optional digits-only mode, tap-to-edit and tap-elsewhere-to-
// finish, a finish callback, and a shift of the running scene that keeps the field above the
// keyboard while it shows. Text arrives whole UTF-8 characters at a time. Main thread only.
class CCCursorTextField : public cocos2d::CCTextFieldTTF, public cocos2d::CCTouchDelegate {
public:
    // `size.width` limits the typed text's width; `size` is also the tap area. Null on failure.
    static CCCursorTextField* create(const char* placeholder, const char* fontName, float fontSize,
                                     const cocos2d::CCSize& size);
    CCCursorTextField();

    void SetDigitsOnly(bool digitsOnly) { m_bDigitsOnly = digitsOnly; }
    void SetPlaceHolderColor(const cocos2d::ccColor3B& color) { setColorSpaceHolder(color); }
    // Called with no argument when the editing ends.
    void SetCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFunc handler);

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    // Refused (false) when already attached / not attached.
    bool attachWithIME() override;
    bool detachWithIME() override;

    virtual void BeginEdit();
    // Shows the cursor behind the input (the placeholder goes while editing).
    virtual void ShowCursor();
    // Hides the cursor, brings the placeholder back when empty and calls the finish callback.
    virtual void FinishEdit();

    bool IsAttached() const { return m_bAttached; }
    cocos2d::CCSprite* GetCursor() const { return m_pCursor; }
    const cocos2d::CCSize& GetInputSize() const { return m_inputSize; }

    int m_nTouchPriority;

protected:
    void insertText(const char* text, int len) override;
    void deleteBackward() override;
    // Another field took the keyboard: this one's editing ends too.
    void didDetachWithIME() override;
    void keyboardWillShow(cocos2d::CCIMEKeyboardNotificationInfo& info) override;
    void keyboardWillHide(cocos2d::CCIMEKeyboardNotificationInfo& info) override;

private:
    bool initField(const char* placeholder, const char* fontName, float fontSize, const cocos2d::CCSize& size);
    void moveCursorToEnd();
    // The label shows nothing and keeps the height it had on entering.
    void showEmptyText();
    // The node at the top of the field's ancestors (the running scene); null off the stage.
    cocos2d::CCNode* stageRoot();

    cocos2d::CCSprite* m_pCursor;
    cocos2d::CCSize m_inputSize;
    cocos2d::CCLayerColor* m_pHitArea;
    float m_fContentHeight;
    cocos2d::CCPoint m_touchStart;
    bool m_bDigitsOnly;
    bool m_bAttached;
    cocos2d::CCObject* m_pTarget;
    cocos2d::SEL_CallFunc m_pHandler;
};
