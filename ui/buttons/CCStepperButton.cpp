#include "ui/buttons/CCStepperButton.h"

USING_NS_CC;

namespace {
const float kFirstRepeat = 0.9f;
const float kRepeatStep = 0.115f;
} // namespace

CCStepperButton::CCStepperButton() : m_fHoldTime(0) {}

CCStepperButton* CCStepperButton::create(CCSprite* sprite, CCObject* target, SEL_MenuHandler selector) {
    if (!sprite || !sprite->getTexture()) return nullptr;
    CCSprite* pressed = CCSprite::createWithTexture(sprite->getTexture(), sprite->getTextureRect());
    if (!pressed) return nullptr;
    tintSelected(pressed);
    CCStepperButton* button = new CCStepperButton();
    if (!button->initWithNormalSprite(sprite, pressed, nullptr, target, selector)) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

bool CCStepperButton::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    if (!CCImageButton::ccTouchBegan(touch, event)) return false;
    m_fHoldTime = 0;
    scheduleUpdate();
    activate();
    return true;
}

void CCStepperButton::update(float dt) {
    m_fHoldTime += dt;
    if (m_fHoldTime > kFirstRepeat) {
        m_fHoldTime -= kRepeatStep;
        activate();
    }
}

void CCStepperButton::stopRepeat() {
    unselected();
    unscheduleUpdate();
}

void CCStepperButton::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    (void)touch;
    (void)event;
    stopRepeat();
}

// A cancelled touch (a call coming in, the system taking the finger) ends the hold as a release
// does; otherwise the count would run on to its limit with no finger on the button.
void CCStepperButton::ccTouchCancelled(CCTouch* touch, CCEvent* event) {
    (void)touch;
    (void)event;
    stopRepeat();
}

// Leaving the stage takes the touch delegate away, so no end would ever come: the repeat stops
// here instead of resuming by itself when the button enters again.
void CCStepperButton::onExit() {
    CCImageButton::onExit();
    stopRepeat();
}
