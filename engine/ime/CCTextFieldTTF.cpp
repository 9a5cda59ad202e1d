/*
 * Makes a label editable by keeping the typed input apart from the string the label lays out,
 * which is the placeholder while the input is empty. Keyboard text and deletions are offered to
 * the field's delegate first and then go through setString, which updates input, count and label
 * together. Attaching and detaching switch the system keyboard only after the dispatcher has
 * agreed.
 */
#include "engine/ime/CCTextFieldTTF.h"

#include <cstring>

#include "engine/base/CCCreate.h"
#include "engine/text/CCUtf8.h"
#include "engine/view/CCEGLView.h"

NS_CC_BEGIN

namespace {

int CountCharacters(const std::string& text) { return static_cast<int>(CCUtf8Decode(text).size()); }

} // namespace

CCTextFieldTTF::CCTextFieldTTF() : m_pDelegate(nullptr), m_nCharCount(0), m_ColorSpaceHolder(ccc3(127, 127, 127)) {}

CCTextFieldTTF* CCTextFieldTTF::textFieldWithPlaceHolder(const char* placeholder, const char* fontName,
                                                         float fontSize) {
    return CreateAutoreleased(new CCTextFieldTTF(), [&](CCTextFieldTTF* field) {
        return field->initWithPlaceHolder(placeholder, fontName, fontSize);
    });
}

bool CCTextFieldTTF::initWithPlaceHolder(const char* placeholder, const char* fontName, float fontSize) {
    m_placeHolder = placeholder ? placeholder : "";
    // The placeholder goes straight to the label, so it never counts as input.
    return CCLabelTTF::initWithString(m_placeHolder.c_str(), fontName, fontSize);
}

bool CCTextFieldTTF::attachWithIME() {
    if (!CCIMEDelegate::attachWithIME()) return false;
    CCEGLView::sharedOpenGLView()->setIMEKeyboardState(true);
    return true;
}

bool CCTextFieldTTF::detachWithIME() {
    if (!CCIMEDelegate::detachWithIME()) return false;
    CCEGLView::sharedOpenGLView()->setIMEKeyboardState(false);
    return true;
}

// The delegate returns true to refuse, hence the negation; without a delegate the answer is yes.
bool CCTextFieldTTF::canAttachWithIME() { return !(m_pDelegate && m_pDelegate->onTextFieldAttachWithIME(this)); }

bool CCTextFieldTTF::canDetachWithIME() { return !(m_pDelegate && m_pDelegate->onTextFieldDetachWithIME(this)); }

void CCTextFieldTTF::insertText(const char* text, int len) {
    if (!text || len <= 0) return;
    std::string insert(text, static_cast<size_t>(len));
    const size_t newline = insert.find('\n');
    // Text after the newline is dropped: "ab\ncd" inserts "ab" and then handles Return.
    if (newline != std::string::npos) insert.resize(newline);
    if (!insert.empty()) {
        if (m_pDelegate && m_pDelegate->onTextFieldInsertText(this, insert.c_str(), static_cast<int>(insert.size())))
            return;
        setString((m_inputText + insert).c_str());
    }
    if (newline == std::string::npos) return;
    // Return is offered separately, so a delegate can take the text and still keep the keyboard
    // open by returning true.
    if (m_pDelegate && m_pDelegate->onTextFieldInsertText(this, "\n", 1)) return;
    detachWithIME();
}

void CCTextFieldTTF::deleteBackward() {
    if (m_inputText.empty()) return;
    // Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte. For "a" followed by C3
    // A9, start goes from 2 to 1 and length is 2, so both bytes go at once.
    size_t start = m_inputText.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(m_inputText[start]) & 0xC0) == 0x80) --start;
    const size_t length = m_inputText.size() - start;
    if (m_pDelegate &&
        m_pDelegate->onTextFieldDeleteBackward(this, m_inputText.c_str() + start, static_cast<int>(length)))
        return;
    setString(m_inputText.substr(0, start).c_str());
}

void CCTextFieldTTF::setString(const char* text) {
    m_inputText = text ? text : "";
    m_nCharCount = CountCharacters(m_inputText);
    // The call is qualified because a plain setString would come back to this override.
    CCLabelTTF::setString(m_inputText.empty() ? m_placeHolder.c_str() : m_inputText.c_str());
}

void CCTextFieldTTF::setPlaceHolder(const char* text) {
    m_placeHolder = text ? text : "";
    if (m_inputText.empty()) CCLabelTTF::setString(m_placeHolder.c_str());
}

void CCTextFieldTTF::draw() {
    if (m_inputText.empty()) {
        submitDraw(m_ColorSpaceHolder, getDisplayedOpacity());
        return;
    }
    CCLabelTTF::draw();
}

NS_CC_END
