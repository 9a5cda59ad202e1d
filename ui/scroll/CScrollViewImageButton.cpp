/*
 * Takes a press only where the button and its clip node overlap, and clicks if the finger is still
 * over the button at the end. The release tests the button's rectangle alone, so a finger that
 * slid out of the clip area but not off the button still clicks.
 */
#include "ui/scroll/CScrollViewImageButton.h"

#include "engine/SimpleAudioEngine.h"
#include "ui/buttons/TouchAcceptance.h"

USING_NS_CC;

CScrollViewImageButton* CScrollViewImageButton::create(const char* normalFile, const char* selectedFile,
                                                       CCObject* target, SEL_MenuHandler selector) {
    if (!normalFile || !selectedFile) return nullptr;
    CCSprite* normal = CCSprite::create(normalFile);
    CCSprite* selected = CCSprite::create(selectedFile);
    if (!normal || !selected) return nullptr;
    selected->setColor(ccc3(200, 200, 200));
    return CreateAutoreleased(new CScrollViewImageButton(), [&](CScrollViewImageButton* button) {
        return button->initWithNormalSprite(normal, selected, nullptr, target, selector);
    });
}

bool CScrollViewImageButton::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    (void)event;
    if (!isEnabled() || !isVisible() || !AncestorsAllowTouch(this, false)) return false;
    if (!IsTouchInside(this, touch)) return false;
    // Without a clip node the touch is taken but the button shows nothing.
    if (!m_pClipNode) return true;
    // Refusing the touch here, before selected(), leaves it free for whatever lies outside the
    // clip area.
    if (!IsTouchInside(m_pClipNode, touch)) return false;
    selected();
    return true;
}

void CScrollViewImageButton::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    (void)event;
    if (!isEnabled() || !isVisible()) return;
    retain();  // the target may remove the button
    if (IsTouchInside(this, touch)) {
        CocosDenshion::SimpleAudioEngine::sharedEngine()->playEffect("btnSound.mp3", false);
        activate();
    }
    // Runs with or without a click, so a finger lifted outside the button also clears the pressed
    // look.
    unselected();
    release();
}
