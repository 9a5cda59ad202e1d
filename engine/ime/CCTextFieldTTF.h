#pragma once
#include <string>

#include "engine/ime/CCIMEDelegate.h"
#include "engine/label/CCLabelTTF.h"

NS_CC_BEGIN

class CCTextFieldTTF;

// Lets an owner veto what a text field does; returning true refuses the step.
class CCTextFieldDelegate {
public:
    virtual ~CCTextFieldDelegate() = default;
    virtual bool onTextFieldAttachWithIME(CCTextFieldTTF* sender) { (void)sender; return false; }
    virtual bool onTextFieldDetachWithIME(CCTextFieldTTF* sender) { (void)sender; return false; }
    virtual bool onTextFieldInsertText(CCTextFieldTTF* sender, const char* text, int len) {
        (void)sender; (void)text; (void)len;
        return false;
    }
    virtual bool onTextFieldDeleteBackward(CCTextFieldTTF* sender, const char* delText, int len) {
        (void)sender; (void)delText; (void)len;
        return false;
    }
};

// A label that takes text from the system keyboard. While its input is empty it shows the
// placeholder, drawn in the placeholder colour. Attaching opens the keyboard and detaching closes
// it; the Return key ("\n") detaches. The character count counts UTF-8 characters.
class CCTextFieldTTF : public CCLabelTTF, public CCIMEDelegate {
public:
    CCTextFieldTTF();
    static CCTextFieldTTF* textFieldWithPlaceHolder(const char* placeholder, const char* fontName, float fontSize);
    bool initWithPlaceHolder(const char* placeholder, const char* fontName, float fontSize);

    bool attachWithIME() override;
    bool detachWithIME() override;

    // The input; the label shows it, or the placeholder when it is empty. Null is empty.
    void setString(const char* text) override;
    const char* getString() override { return m_inputText.c_str(); }
    void setPlaceHolder(const char* text);
    const char* getPlaceHolder() const { return m_placeHolder.c_str(); }
    void setColorSpaceHolder(const ccColor3B& color) { m_ColorSpaceHolder = color; }
    const ccColor3B& getColorSpaceHolder() const { return m_ColorSpaceHolder; }
    int getCharCount() const { return m_nCharCount; }
    void setDelegate(CCTextFieldDelegate* delegate) { m_pDelegate = delegate; }
    CCTextFieldDelegate* getDelegate() const { return m_pDelegate; }

    void draw() override;

protected:
    bool canAttachWithIME() override;
    bool canDetachWithIME() override;
    // Appends the text up to its first newline; a newline then detaches.
    void insertText(const char* text, int len) override;
    // Removes the last whole character.
    void deleteBackward() override;
    const char* getContentText() override { return m_inputText.c_str(); }

    CCTextFieldDelegate* m_pDelegate;
    int m_nCharCount;
    std::string m_inputText;
    std::string m_placeHolder;
    ccColor3B m_ColorSpaceHolder;
};

NS_CC_END
