/*
 * Builds a button from up to three image nodes and turns a touch into a change of look and a
 * callback to the owner. The factories make the sprites and pass them through makeButton to init,
 * which adopts them as children. While the button is on stage the touch dispatcher calls
 * ccTouchBegan, and only an accepted touch goes on to ccTouchMoved and ccTouchEnded. These switch
 * the look and fire the entries of m_callbacks. m_bPressedLook pairs SetPressedLook with
 * SetNormalLook, so that what the first one saves is what the second one restores.
 */
#include "ui/TouchPriority.h"
#include "ui/buttons/CButton.h"

#include "engine/SimpleAudioEngine.h"
#include "ui/buttons/TouchAcceptance.h"
#include "ui/sprites/CGraySprite.h"

USING_NS_CC;

namespace {

// The kit's literal touch priority for buttons; dialogs register before their buttons at the
// same value, so the buttons are asked first.
const int kButtonPriority = TouchPriority::kScreen;
const char* const kClickSound = "btnSound.mp3";
const int kPressedDarkening = 50;
const int kDisabledDarkening = 150;
const float kGrowFactor = 1.075f;
const float kSinkShare = 0.1f;
const char* const kLabelFont = "Arial-BoldMT";

// The reference from new is handed to the autorelease pool, so a caller must add the button to a
// parent or retain it to keep it. A failed init is deleted directly because nothing else holds the
// object yet.
CButton* makeButton(CCNode* normal, CCNode* pressed, CCNode* disabled, int imageKind) {
    CButton* button = new CButton();
    if (button->init(normal, pressed, disabled, imageKind)) {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

// A null name becomes a null node here and never reaches the sprite factory; init accepts null for
// each image.
CCSprite* spriteOfFile(const char* file) { return file ? CCSprite::create(file) : nullptr; }
CCSprite* spriteOfFrame(const char* name) { return name ? CCSprite::createWithSpriteFrameName(name) : nullptr; }

void show(CCNode* node, bool visible) {
    if (node) node->setVisible(visible);
}

} // namespace

// Lowering (30, 50, 200) by 50 gives (0, 0, 150). The comparison is made in int, before the cast
// narrows the result.
ccColor3B LowerColour(const ccColor3B& colour, int amount) {
    auto lower = [amount](GLubyte c) { return static_cast<GLubyte>(c > amount ? c - amount : 0); };
    return ccc3(lower(colour.r), lower(colour.g), lower(colour.b));
}

CButton* CButton::create(const char* normalFile, const char* pressedFile, const char* disabledFile) {
    // The grey copy depends on the name, not on the loading: a disabled name whose picture can't
    // be loaded gives no grey copy, and SetEnabled(false) then darkens the normal image instead.
    CCNode* disabled = disabledFile ? spriteOfFile(disabledFile) : (normalFile ? CGraySprite::create(normalFile) : nullptr);
    return makeButton(spriteOfFile(normalFile), spriteOfFile(pressedFile), disabled, kImagesMade);
}

CButton* CButton::createWithSpriteFrameNames(const char* normalFrame, const char* pressedFrame,
                                             const char* disabledFrame) {
    CCNode* disabled = disabledFrame ? spriteOfFrame(disabledFrame)
                                     : (normalFrame ? CGraySprite::createWithSpriteFrameName(normalFrame) : nullptr);
    return makeButton(spriteOfFrame(normalFrame), spriteOfFrame(pressedFrame), disabled, kImagesMade);
}

CButton::CButton()
    : m_nPressEffect(kPressDarken),
      m_pNormal(nullptr),
      m_pPressed(nullptr),
      m_pDisabled(nullptr),
      m_pLabel(nullptr),
      m_nLabelType(kLabelText),
      m_nImageKind(kImagesMade),
      m_bEnabled(true),
      m_bPressedLook(false),
      m_nTouchPriority(kButtonPriority),
      m_color(ccWHITE),
      m_labelColor(ccWHITE),
      m_cOpacity(255),
      m_fSavedScale(1.0f),
      m_fSavedY(0.0f) {}

bool CButton::init(CCNode* normal, CCNode* pressed, CCNode* disabled, int imageKind) {
    if (!CCNode::init()) return false;
    m_nImageKind = imageKind;
    m_pNormal = normal;
    m_pPressed = pressed;
    m_pDisabled = disabled;
    // With a corner anchor the image's lower left corner lies on the button's own. addChild
    // retains the node, which is why the members can be plain pointers to autoreleased sprites.
    if (normal) {
        normal->setAnchorPoint(ccp(0, 0));
        addChild(normal);
        setContentSize(normal->getContentSize());
    }
    setAnchorPoint(ccp(0.5f, 0.5f));
    // These two start hidden and don't affect the content size, so a larger pressed image sticks
    // out at the top and right.
    for (CCNode* hidden : {pressed, disabled}) {
        if (!hidden) continue;
        hidden->setAnchorPoint(ccp(0, 0));
        hidden->setVisible(false);
        addChild(hidden);
    }
    return true;
}

// The size is a font size for text but a scale factor for an image file. An unknown type returns
// before anything is touched, whereas a picture that can't be loaded still removes the old label
// and leaves m_pLabel null.
void CButton::SetLabel(const char* textOrName, float size, int type) {
    CCNode* label = nullptr;
    if (type == kLabelText) {
        CCLabelTTF* text = CCLabelTTF::create(textOrName ? textOrName : "", kLabelFont, size);
        if (text) text->setColor(m_labelColor);
        label = text;
    } else if (type == kLabelImage) {
        label = spriteOfFile(textOrName);
        if (label) label->setScale(size);
    } else if (type == kLabelFrame) {
        label = spriteOfFrame(textOrName);
    } else {
        return;
    }
    m_nLabelType = type;
    if (m_pLabel) removeChild(m_pLabel, true);
    m_pLabel = label;
    if (!label) return;
    label->setAnchorPoint(ccp(0.5f, 0.5f));
    const CCSize size2 = getContentSize();
    // The centre is worked out once, from the content size at this moment; z 1 keeps the label
    // above the images, which are added at the default 0.
    label->setPosition(ccp(size2.width / 2, size2.height / 2));
    addChild(label, 1);
}

// The target is stored without a retain, so it must outlive the button's last event or be cleared
// with a null target first.
void CButton::SetCallback(int event, CCObject* target, SEL_MenuHandler handler) {
    if (event < 0 || event >= kEventCount) return;
    m_callbacks[event].target = target;
    m_callbacks[event].handler = handler;
}

void CButton::FireEvent(int event) {
    if (event < 0 || event >= kEventCount) return;
    const Callback& entry = m_callbacks[event];
    if (entry.target && entry.handler) (entry.target->*entry.handler)(this);
}

void CButton::tint(CCNode* node, const ccColor3B& colour) {
    // The cast goes sideways from the node to its colour interface; a null node or one without
    // colour yields null and is skipped.
    if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(node)) rgba->setColor(colour);
}

ccColor3B CButton::GetColor() const { return m_color; }

// The colour is remembered even for given images, so GetColor reports it although nothing is
// tinted.
void CButton::SetColor(const ccColor3B& colour) {
    m_color = colour;
    if (m_nImageKind >= kImagesGiven) return;
    for (CCNode* image : {m_pNormal, m_pPressed, m_pDisabled}) tint(image, colour);
}

GLubyte CButton::GetOpacity() const { return m_cOpacity; }

void CButton::SetOpacity(GLubyte opacity) {
    m_cOpacity = opacity;
    if (m_nImageKind >= kImagesGiven) return;
    for (CCNode* image : {m_pNormal, m_pPressed, m_pDisabled}) {
        if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(image)) rgba->setOpacity(opacity);
    }
}

void CButton::SetTouchPriority(int priority) { m_nTouchPriority = priority; }

void CButton::SetPressedLook() {
    // A second press must not save again: with grow, a scale of 1.0 becomes 1.075, and a repeat
    // would store 1.075 as the resting scale.
    if (m_bPressedLook) return;
    m_bPressedLook = true;
    // A pressed image takes precedence, and m_nPressEffect is then ignored.
    if (m_pPressed) {
        show(m_pPressed, true);
        show(m_pNormal, false);
        return;
    }
    switch (m_nPressEffect) {
    case kPressGrow:
        m_fSavedScale = getScale();
        setScale(m_fSavedScale * kGrowFactor);
        break;
    case kPressSink:
        m_fSavedY = getPositionY();
        // A button 80 high at y 100 sinks by 8 to y 92; the share is taken from the unscaled
        // content height.
        setPositionY(m_fSavedY - kSinkShare * getContentSize().height);
        break;
    case kPressDarken: {
        // The darker look is shown, but the colour the button keeps stays as it was.
        const ccColor3B kept = m_color;
        // SetColor overwrites m_color with the darker value, so the kept colour has to be put back
        // afterwards or each press would darken the button further.
        SetColor(LowerColour(kept, kPressedDarkening));
        m_color = kept;
        tint(m_pLabel, LowerColour(m_labelColor, kPressedDarkening));
        break;
    }
    default:
        break;
    }
}

// Undoes only what SetPressedLook did. The effect is read again here, so m_nPressEffect must not
// change between the two calls.
void CButton::SetNormalLook() {
    if (!m_bPressedLook) return;
    m_bPressedLook = false;
    if (m_pPressed) {
        show(m_pPressed, false);
        show(m_pNormal, true);
        return;
    }
    switch (m_nPressEffect) {
    case kPressGrow:
        setScale(m_fSavedScale);
        break;
    case kPressSink:
        setPositionY(m_fSavedY);
        break;
    case kPressDarken:
        SetColor(m_color);
        tint(m_pLabel, m_labelColor);
        break;
    default:
        break;
    }
}

void CButton::SetEnabled(bool enabled) {
    if (enabled == m_bEnabled) return;
    m_bEnabled = enabled;
    if (enabled) {
        show(m_pNormal, true);
        show(m_pPressed, false);
        show(m_pDisabled, false);
        // Only the normal image and the label are tinted back, as they are the ones the disabled
        // look recolours.
        if (m_nImageKind < kImagesGiven) tint(m_pNormal, m_color);
        tint(m_pLabel, m_labelColor);
    } else if (m_pDisabled) {
        show(m_pNormal, false);
        show(m_pPressed, false);
        show(m_pDisabled, true);
        tint(m_pLabel, ccWHITE);
    } else {
        show(m_pNormal, true);
        show(m_pPressed, false);
        // A white button drops from 255 to 105 in each channel. m_color itself stays unchanged,
        // which lets enabling restore it.
        if (m_nImageKind < kImagesGiven) tint(m_pNormal, LowerColour(m_color, kDisabledDarkening));
        tint(m_pLabel, ccWHITE);
    }
}

void CButton::onEnter() {
    CCNode::onEnter();
    // The priority is read at this point. Swallowing means that a touch accepted here isn't
    // offered to targeted delegates further down the order.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_nTouchPriority, true);
}

void CButton::onExit() {
    CCNode::onExit();
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
}

bool CButton::acceptsTouch(CCTouch* touch) {
    if (!m_bEnabled || !isVisible()) return false;
    if (!AncestorsAllowTouch(this, true)) return false;
    return IsTouchInside(this, touch);
}

// The look changes only when the finger crosses the edge, and no event is fired; sliding back in
// brings the pressed look back.
void CButton::followFinger(CCTouch* touch) {
    const bool inside = IsTouchInside(this, touch);
    if (inside && !m_bPressedLook) SetPressedLook();
    else if (!inside && m_bPressedLook) SetNormalLook();
}

void CButton::playClickSound() { CocosDenshion::SimpleAudioEngine::sharedEngine()->playEffect(kClickSound, false); }

bool CButton::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    (void)event;
    if (!acceptsTouch(touch)) return false;
    SetPressedLook();
    FireEvent(kEventDown);
    return true;
}

void CButton::ccTouchMoved(CCTouch* touch, CCEvent* event) {
    (void)event;
    followFinger(touch);
}

void CButton::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    (void)event;
    // The look is restored before the inside test and the event, so both find the button at its
    // resting scale and position.
    SetNormalLook();
    // A handler may remove the button; the dispatcher holds it until the dispatch is over, and
    // nothing after the event touches it.
    if (IsTouchInside(this, touch)) {
        FireEvent(kEventClick);
        playClickSound();
    } else {
        FireEvent(kEventReleasedOutside);
    }
}
