/*
 * Counts down while on stage and activates its target when the time runs out or when it is
 * clicked, whichever comes first. onEnter starts the tick and onExit stops it, but m_fRemaining is
 * kept, so a button that leaves and returns resumes where it was. stopCounting marks the count as
 * over before the target is called.
 */
#include "ui/buttons/CCTimerImageButton.h"

#include "engine/SimpleAudioEngine.h"
#include "core/util/TextUtil.h"
#include "ui/buttons/TouchAcceptance.h"

USING_NS_CC;

namespace {
const char* const kClickSound = "btnSound.mp3";
const float kTickInterval = 0.05f;
} // namespace

CCTimerImageButton::CCTimerImageButton()
    : m_fRemaining(0), m_nLastShown(0), m_pLabel(nullptr), m_bPressed(false) {}

CCTimerImageButton::~CCTimerImageButton() { CC_SAFE_RELEASE(m_pLabel); }

CCTimerImageButton* CCTimerImageButton::create(const char* normalFile, const char* selectedFile,
                                               const char* disabledFile, CCObject* target, SEL_MenuHandler selector,
                                               float seconds, CCNode* label) {
    CCTimerImageButton* button = new CCTimerImageButton();
    if (!button->initWithNormalImage(normalFile, selectedFile, disabledFile, target, selector)) {
        delete button;
        return nullptr;
    }
    button->m_fRemaining = seconds;
    button->m_nLastShown = static_cast<int>(seconds);
    // The label isn't added as a child here, so the button holds its own reference until the
    // destructor releases it. A null label is allowed, and the count then runs without a display.
    CC_SAFE_RETAIN(label);
    button->m_pLabel = label;
    button->autorelease();
    return button;
}

void CCTimerImageButton::onEnter() {
    CCImageButton::onEnter();
    // Once pressed the count is over: entering again must not make the button press itself.
    if (!m_bPressed) schedule(schedule_selector(CCTimerImageButton::tick), kTickInterval);
}

void CCTimerImageButton::onExit() {
    CCImageButton::onExit();
    unschedule(schedule_selector(CCTimerImageButton::tick));
}

void CCTimerImageButton::tick(float dt) {
    m_fRemaining -= dt;
    const int whole = static_cast<int>(m_fRemaining);  // cut toward zero
    // The text is set only when the whole second changes, and it is rounded up. From 5 seconds,
    // the first tick leaves about 4.95, cut to 4, and shows "5"; at 0.95 it shows "1".
    if (whole < m_nLastShown) {
        m_nLastShown = whole;
        if (CCLabelProtocol* label = dynamic_cast<CCLabelProtocol*>(m_pLabel)) {
            label->setString(FormatString("%d", whole + 1).c_str());
        }
    }
    if (m_fRemaining <= 0) {
        stopCounting();
        activate();  // last: the target may remove the button
    }
}

void CCTimerImageButton::stopCounting() {
    m_bPressed = true;
    unschedule(schedule_selector(CCTimerImageButton::tick));
}

bool CCTimerImageButton::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    (void)event;
    // acceptsTouch isn't used here because it passes true to AncestorsAllowTouch, while this
    // button passes false.
    if (!isEnabled() || !isVisible() || !AncestorsAllowTouch(this, false) || !IsTouchInside(this, touch)) {
        return false;
    }
    selected();
    return true;
}

void CCTimerImageButton::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    (void)event;
    unselected();
    if (!IsTouchInside(this, touch)) return;
    CocosDenshion::SimpleAudioEngine::sharedEngine()->playEffect(kClickSound, false);
    // Must come before activate, or a later tick would reach zero and call the target again.
    stopCounting();
    activate();
}
