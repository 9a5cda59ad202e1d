/*
 * Turns touches into a value, and the value into the thumb's place and the progress bar's width. A
 * touch's x is held within the track and scaled to the range from minimum to maximum; setValue
 * then clamps the result to the allowed range, lays the sprites out and sends the event. Changing
 * the minimum or maximum ends in setValue too. initWithSprites must have succeeded before touches
 * arrive, since their handling uses the sprite pointers unchecked.
 */
#include "engine/control/CCControlSlider.h"

#include <algorithm>

#include "engine/base/CCCreate.h"
#include "engine/nodes/CCNode.h"
#include "engine/sprites/CCSprite.h"
#include "engine/touch/CCTouch.h"

NS_CC_EXT_BEGIN

CCControlSlider::CCControlSlider()
    : m_value(0),
      m_minimumValue(0),
      m_maximumValue(1),
      m_minimumAllowedValue(0),
      m_maximumAllowedValue(1),
      m_pThumbSprite(nullptr),
      m_pProgressSprite(nullptr),
      m_pBackgroundSprite(nullptr) {}

CCControlSlider::~CCControlSlider() = default;

CCControlSlider* CCControlSlider::create(const char* bgFile, const char* progressFile, const char* thumbFile) {
    if (!bgFile || !progressFile || !thumbFile) return nullptr;
    return create(CCSprite::create(bgFile), CCSprite::create(progressFile), CCSprite::create(thumbFile));
}

CCControlSlider* CCControlSlider::create(CCSprite* background, CCSprite* progress, CCSprite* thumb) {
    return CreateAutoreleased(new CCControlSlider(), [&](CCControlSlider* slider) {
        return slider->initWithSprites(background, progress, thumb);
    });
}

bool CCControlSlider::initWithSprites(CCSprite* background, CCSprite* progress, CCSprite* thumb) {
    // The sprites are tested first, so a missing one fails before the base is set up.
    if (!background || !progress || !thumb || !CCControl::init()) return false;
    ignoreAnchorPointForPosition(false);
    m_pBackgroundSprite = background;
    m_pProgressSprite = progress;
    m_pThumbSprite = thumb;
    const CCSize size = background->getContentSize();
    setContentSize(size);
    setAnchorPoint(ccp(0.5f, 0.5f));
    background->setAnchorPoint(ccp(0.5f, 0.5f));
    background->setPosition(ccp(size.width / 2, size.height / 2));
    addChild(background);
    // Anchored at its left edge, so that a new width moves only the right end.
    progress->setAnchorPoint(ccp(0.0f, 0.5f));
    progress->setPosition(ccp(0.0f, size.height / 2));
    addChild(progress);
    thumb->setPosition(ccp(0.0f, size.height / 2));
    addChild(thumb);
    m_minimumValue = m_minimumAllowedValue = 0;
    m_maximumValue = m_maximumAllowedValue = 1;
    m_value = m_minimumValue;
    needsLayout();
    return true;
}

void CCControlSlider::setEnabled(bool enabled) {
    CCControl::setEnabled(enabled);
    if (m_pThumbSprite) m_pThumbSprite->setOpacity(enabled ? 255 : 128);
}

// Sends the event on every call, even when the value stays the same, so a handler must not call
// this back unconditionally. Layout comes first: handlers see the thumb in its new place.
void CCControlSlider::setValue(float value) {
    value = std::min(std::max(value, m_minimumAllowedValue), m_maximumAllowedValue);
    m_value = value;
    needsLayout();
    sendActionsForControlEvents(CCControlEventValueChanged);
}

// Also resets the allowed minimum. A minimum that reaches the maximum pushes it up: 5 on a slider
// from 0 to 1 gives 5 to 6, and setValue lifts a value of 0 to 5.
void CCControlSlider::setMinimumValue(float value) {
    m_minimumValue = m_minimumAllowedValue = value;
    if (m_minimumValue >= m_maximumValue) m_maximumValue = m_maximumAllowedValue = m_minimumValue + 1.0f;
    setValue(m_value);
}

// The mirror case: -2 on a slider from 0 to 1 gives -3 to -2, and a value of 0 drops to -2.
void CCControlSlider::setMaximumValue(float value) {
    m_maximumValue = m_maximumAllowedValue = value;
    if (m_maximumValue <= m_minimumValue) m_minimumValue = m_minimumAllowedValue = m_maximumValue - 1.0f;
    setValue(m_value);
}

bool CCControlSlider::isTouchInside(CCTouch* touch) {
    if (!getParent()) return false;
    const CCPoint p = getParent()->convertToNodeSpace(touch->getLocation());
    CCRect box = boundingBox();
    // Half a thumb beyond either end still reaches the thumb at that end.
    const float thumbWidth = m_pThumbSprite->getContentSize().width;
    box.origin.x -= thumbWidth / 2;
    box.size.width += thumbWidth;
    return box.containsPoint(p);
}

CCPoint CCControlSlider::locationFromTouch(CCTouch* touch) {
    CCPoint location = convertToNodeSpace(touch->getLocation());
    const float width = m_pBackgroundSprite->getContentSize().width;
    location.x = std::min(std::max(location.x, 0.0f), width);
    return location;
}

// On a track 200 wide with a range of 0 to 10, x = 50 gives 0 + 50 / 200 * 10 = 2.5. A track
// without width gives the minimum instead of dividing by zero.
float CCControlSlider::valueForLocation(const CCPoint& location) const {
    const float width = m_pBackgroundSprite->getContentSize().width;
    if (width <= 0) return m_minimumValue;
    return m_minimumValue + location.x / width * (m_maximumValue - m_minimumValue);
}

bool CCControlSlider::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    (void)event;
    if (!isEnabled() || !isVisible()) return false;
    // A hidden ancestor leaves this node's own flag set, so the whole parent chain is checked.
    for (CCNode* n = getParent(); n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    if (!isTouchInside(touch)) return false;
    sliderBegan(locationFromTouch(touch));
    return true;
}

void CCControlSlider::ccTouchMoved(CCTouch* touch, CCEvent* event) {
    (void)event;
    // No inside test here: a drag that leaves the slider goes on, held at the nearer end of the
    // track.
    sliderMoved(locationFromTouch(touch));
}

void CCControlSlider::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    (void)touch;
    (void)event;
    sliderEnded();
}

void CCControlSlider::ccTouchCancelled(CCTouch* touch, CCEvent* event) {
    (void)touch;
    (void)event;
    sliderEnded();
}

void CCControlSlider::sliderBegan(const CCPoint& location) {
    // Selected before setValue, so that handlers of the first change already see it.
    setSelected(true);
    m_pThumbSprite->setColor(ccGRAY);
    setValue(valueForLocation(location));
}

void CCControlSlider::sliderMoved(const CCPoint& location) { setValue(valueForLocation(location)); }

void CCControlSlider::sliderEnded() {
    // Serves both end and cancel; a repeated call does nothing, and the value stays where the last
    // move put it.
    if (!isSelected()) return;
    m_pThumbSprite->setColor(ccWHITE);
    setSelected(false);
}

// The inverse of valueForLocation: 2.5 in 0 to 10 is 0.25 of the range, so on a track 200 wide the
// thumb sits at x = 50 and the bar's texture rect is cut to a width of 50.
void CCControlSlider::needsLayout() {
    if (!m_pThumbSprite) return;
    const float range = m_maximumValue - m_minimumValue;
    const float percent = range != 0 ? (m_value - m_minimumValue) / range : 0;
    const float width = m_pBackgroundSprite->getContentSize().width;
    const float x = percent * width;
    m_pThumbSprite->setPositionX(x);
    const CCRect rect = m_pProgressSprite->getTextureRect();
    m_pProgressSprite->setTextureRect(CCRect(rect.origin.x, rect.origin.y, x, rect.size.height));
}

NS_CC_EXT_END
