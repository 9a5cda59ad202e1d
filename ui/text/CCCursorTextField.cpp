/*
 * Turns taps and keyboard input into one line of text with a cursor at its end. A tap on the hit
 * area reaches BeginEdit, which shows the cursor and attaches to the keyboard; input then comes
 * through insertText, which filters it character by character and takes back the one that passes
 * the width limit. Editing ends through detachWithIME or, when the keyboard is taken away,
 * didDetachWithIME, and m_bAttached settles which of the two calls FinishEdit, so that one ending
 * gives one callback. The keyboard notices move the root of the scene, measured from a scene at
 * (0, 0). Positions depend on the height taken in onEnter.
 */
#include "ui/text/CCCursorTextField.h"

#include <cmath>
#include <string>

#include "engine/text/CCUtf8.h"
#include "ui/TouchPriority.h"
#include "ui/buttons/TouchAcceptance.h"

USING_NS_CC;

namespace {

const float kTapSlop = 5;          // points a tap may move and still open the field
const float kBlinkHalf = 0.25f;    // seconds of fading out, then in
const int kSceneShiftTag = 0x5ce1; // the move of the running scene, so a new one replaces it
const CCPoint kNoTouch(-1, -1);

} // namespace

CCCursorTextField::CCCursorTextField()
    : m_nTouchPriority(TouchPriority::kScreen),
      m_pCursor(nullptr),
      m_pHitArea(nullptr),
      m_fContentHeight(0),
      m_touchStart(kNoTouch),
      m_bDigitsOnly(false),
      m_bAttached(false),
      m_pTarget(nullptr),
      m_pHandler(nullptr) {}

CCCursorTextField* CCCursorTextField::create(const char* placeholder, const char* fontName, float fontSize,
                                             const CCSize& size) {
    return CreateAutoreleased(new CCCursorTextField(), [&](CCCursorTextField* field) {
        return field->initField(placeholder, fontName, fontSize, size);
    });
}

bool CCCursorTextField::initField(const char* placeholder, const char* fontName, float fontSize,
                                  const CCSize& size) {
    if (!initWithPlaceHolder("", fontName, fontSize)) return false;
    if (placeholder) setPlaceHolder(placeholder);
    // The width is the typing limit that insertText checks; the height is the font's, not that of
    // the tap area, and keyboardWillShow uses it to find the text's lower edge.
    m_inputSize = CCSize(size.width, fontSize);
    // Alpha 0 keeps the layer unseen; what counts is its bounding box, which ccTouchBegan tests.
    m_pHitArea = CCLayerColor::create(ccc4(0, 250, 200, 0), size.width, size.height);
    if (!m_pHitArea) return false;
    addChild(m_pHitArea);
    return true;
}

void CCCursorTextField::SetCallback(CCObject* target, SEL_CallFunc handler) {
    m_pTarget = target;
    m_pHandler = handler;
}

void CCCursorTextField::onEnter() {
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_nTouchPriority, true);
    CCTextFieldTTF::onEnter();
    const float fontSize = getFontSize();
    // Made on the first entry and kept as a child, so a later entry only places it again.
    if (!m_pCursor) {
        // One black pixel stretched into a bar.
        const unsigned char black[3] = {0, 0, 0};
        CCTexture2D* texture = new CCTexture2D();
        texture->initWithData(black, kCCTexture2DPixelFormat_RGB888, 1, 1, CCSize(1, 1));
        m_pCursor = CCSprite::createWithTexture(texture, CCRect(0, 0, fontSize * 0.07f, fontSize * 0.95f));
        // The sprite holds its own reference to the texture; this drops the one from new.
        texture->release();
        if (!m_pCursor) return;
        m_pCursor->setContentSize(CCSize(fontSize * 0.07f, fontSize * 0.95f));
        addChild(m_pCursor);
    }
    m_pCursor->setPosition(ccp(0, getContentSize().height / 2));
    m_pCursor->setVisible(m_bAttached);
    // Actions outlive leaving the stage, so without this each new entry would add another blink to
    // the cursor.
    m_pCursor->stopAllActions();
    m_pCursor->runAction(CCRepeatForever::create(
        CCSequence::create(CCFadeOut::create(kBlinkHalf), CCFadeIn::create(kBlinkHalf), nullptr)));
    // Kept because an empty label can lose its height; showEmptyText puts this one back.
    m_fContentHeight = getContentSize().height;
    // Colour layers ignore their anchor by default. With it in force, the area is centred
    // vertically on the text: a text height of 24 and an area height of 60 make it reach from -18
    // to 42 in the field's space.
    m_pHitArea->ignoreAnchorPointForPosition(false);
    m_pHitArea->setAnchorPoint(ccp(0, 0.5f));
    m_pHitArea->setPosition(ccp(0, m_fContentHeight / 2));
}

void CCCursorTextField::onExit() {
    CCTextFieldTTF::onExit();
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
}

bool CCCursorTextField::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    (void)event;
    // A touch refused here returns before the detach below, so it does not end the editing.
    if (!isVisible() || !AncestorsAllowTouch(this, true)) return false;
    m_touchStart = touch->getLocation();
    if (m_pHitArea->boundingBox().containsPoint(convertTouchToNodeSpace(touch))) return true;
    detachWithIME();  // a tap anywhere else ends the editing
    // Not claimed, so the same tap can still work on whatever else it hit.
    return false;
}

void CCCursorTextField::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    (void)event;
    const CCPoint end = touch->getLocation();
    // Fractions are cut off and each axis is judged alone: a move of 5.9 counts as 5 and still
    // opens the field, a move of 6 does not.
    const float dx = std::fabs(std::trunc(end.x - m_touchStart.x));
    const float dy = std::fabs(std::trunc(end.y - m_touchStart.y));
    m_touchStart = kNoTouch;
    if (dx <= kTapSlop && dy <= kTapSlop) BeginEdit();
}

// Another tap while editing only refreshes the text and cursor, since attachWithIME refuses a
// field already attached.
void CCCursorTextField::BeginEdit() {
    ShowCursor();
    attachWithIME();
}

void CCCursorTextField::ShowCursor() {
    if (!m_pCursor) return;
    m_pCursor->setVisible(true);
    if (!m_inputText.empty()) {
        // The label's own setString changes just what is drawn; the text field's version would
        // also replace the input.
        CCLabelTTF::setString(m_inputText.c_str());
        moveCursorToEnd();
    } else {
        showEmptyText();
        m_pCursor->setPositionX(0);
    }
}

bool CCCursorTextField::attachWithIME() {
    if (m_bAttached) return false;
    // Set before the base call, because keyboardWillShow ignores a field without the flag and its
    // notice may come during that call.
    m_bAttached = true;
    if (CCTextFieldTTF::attachWithIME()) return true;
    m_bAttached = false;  // refused by the text field's delegate: nothing is editing
    return false;
}

bool CCCursorTextField::detachWithIME() {
    if (!m_bAttached) return false;
    // Cleared first, so that didDetachWithIME knows the end is already being handled here.
    m_bAttached = false;
    if (!CCTextFieldTTF::detachWithIME()) {
        m_bAttached = true;  // refused: the keyboard is still this field's
        return false;
    }
    FinishEdit();
    return true;
}

void CCCursorTextField::didDetachWithIME() {
    CCTextFieldTTF::didDetachWithIME();
    if (!m_bAttached) return;
    // The dispatcher handed the keyboard to another field (or the platform closed it).
    m_bAttached = false;
    FinishEdit();
}

void CCCursorTextField::FinishEdit() {
    if (m_pCursor) m_pCursor->setVisible(false);
    if (m_inputText.empty()) CCTextFieldTTF::setString("");  // the placeholder again
    // Last on purpose: the callback may remove the field, so no member is used after it.
    if (m_pTarget && m_pHandler) (m_pTarget->*m_pHandler)();
}

void CCCursorTextField::insertText(const char* text, int len) {
    if (!text || len <= 0) return;
    // The decoded offsets and lengths below refer to this copy.
    const std::string input(text, static_cast<size_t>(len));
    retain();  // the finish callback may remove the field
    for (const CCUtf8Char& c : CCUtf8Decode(input)) {
        // A byte that begins no character is dropped, so the label never holds half of one.
        if (c.code == 0xFFFD && c.length == 1) continue;
        if (c.code == '\n') {
            detachWithIME();
            // In digits mode the newline drops the rest. Otherwise the loop goes on, and the
            // characters after the newline are still offered to the field.
            if (m_bDigitsOnly) break;
            continue;
        }
        // Only ASCII digits pass: 12a3 becomes 123.
        if (m_bDigitsOnly && (c.code < '0' || c.code > '9')) continue;
        // Characters go in singly so that the width can be checked after each one.
        CCTextFieldTTF::insertText(input.c_str() + c.offset, static_cast<int>(c.length));
        // The character is already in the text when its width is known, so the last one is removed
        // and the rest of the input dropped. With a limit of 100 and characters 30 wide, the
        // fourth makes 120 and goes, leaving three at 90.
        if (getContentSize().width > m_inputSize.width) {
            deleteBackward();
            if (!m_inputText.empty()) CCLabelTTF::setString(m_inputText.c_str());
            break;
        }
    }
    moveCursorToEnd();
    release();
}

void CCCursorTextField::deleteBackward() {
    if (m_inputText.empty()) return;
    // Steps back over UTF-8 continuation bytes (10xxxxxx) to the byte that starts the last
    // character. For the bytes 61 C3 A9 it moves from index 2 to 1, so two bytes go and 61 stays.
    size_t start = m_inputText.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(m_inputText[start]) & 0xC0) == 0x80) --start;
    const int length = static_cast<int>(m_inputText.size() - start);
    // The delegate sees the bytes about to go and can keep them by returning true.
    if (m_pDelegate && m_pDelegate->onTextFieldDeleteBackward(this, m_inputText.c_str() + start, length)) return;
    if (start > 0) {
        CCTextFieldTTF::setString(m_inputText.substr(0, start).c_str());
        moveCursorToEnd();
        return;
    }
    // Emptied by hand, because the text field's setString would bring the placeholder back in the
    // middle of editing.
    m_inputText.clear();
    m_nCharCount = 0;
    showEmptyText();
    if (m_pCursor) m_pCursor->setPositionX(0);
}

// Reads the label's current width, so it has to run after the text has changed.
void CCCursorTextField::moveCursorToEnd() {
    if (m_pCursor) m_pCursor->setPositionX(getContentSize().width);
}

void CCCursorTextField::showEmptyText() {
    CCLabelTTF::setString("");
    // The cursor and the hit area were placed by this height, so the field must not collapse while
    // it is empty.
    setContentSize(CCSize(getContentSize().width, m_fContentHeight));
}

CCNode* CCCursorTextField::stageRoot() {
    if (!isRunning() || !getParent()) return nullptr;
    CCNode* root = getParent();
    while (root->getParent()) root = root->getParent();
    return root;
}

void CCCursorTextField::keyboardWillShow(CCIMEKeyboardNotificationInfo& info) {
    // Fields that are not being edited leave the scene alone.
    if (!m_bAttached) return;
    CCNode* root = stageRoot();
    if (!root) return;
    float s = 1;
    // The vertical scales of the field and its ancestors multiply: 0.5 inside a parent at 2 gives
    // 1. This turns the font height into screen size.
    for (CCNode* n = this; n; n = n->getParent()) s *= n->getScaleY();

    // The field's place as if the scene stood at (0, 0), measured with the anchor at the corner.
    const CCPoint anchor = getAnchorPoint();
    const CCPoint rootPosition = root->getPosition();
    // With a zero anchor the field's origin falls on its position, and with the root at zero an
    // earlier shift does not count. Both are put back right after measuring.
    setAnchorPoint(CCPointZero);
    root->setPosition(CCPointZero);
    const float y = convertToWorldSpace(CCPointZero).y;
    setAnchorPoint(anchor);
    root->setPosition(rootPosition);

    const float half = s * m_inputSize.height / 2;
    // No move when the lower edge already clears the keyboard. Otherwise the root rises by what is
    // lacking: y 100, half 10 and a keyboard 300 high give 300 - 100 + 10 = 210, which lifts the
    // edge from 90 to 300.
    if (y - half >= info.end.getMaxY()) return;
    CCAction* move = CCMoveTo::create(info.duration, ccp(0, info.end.size.height - y + half));
    move->setTag(kSceneShiftTag);
    root->stopActionByTag(kSceneShiftTag);
    root->runAction(move);
}

// Does not ask for m_bAttached, since detachWithIME has already cleared it when the keyboard goes.
// The root returns to (0, 0), the place keyboardWillShow measures from.
void CCCursorTextField::keyboardWillHide(CCIMEKeyboardNotificationInfo& info) {
    CCNode* root = stageRoot();
    if (!root) return;
    CCAction* move = CCMoveTo::create(info.duration, CCPointZero);
    move->setTag(kSceneShiftTag);
    root->stopActionByTag(kSceneShiftTag);
    root->runAction(move);
}
