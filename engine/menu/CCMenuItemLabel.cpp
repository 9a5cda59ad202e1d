/*
 * Wraps a label node as the item's child and gives feedback by scaling the whole item and by
 * recolouring the label. selected and unselected share one action tag and the remembered unzoomed
 * scale, so each can interrupt the other's animation without the scale drifting. activate ends the
 * animation before it runs the callback.
 */
#include "engine/menu/CCMenuItemLabel.h"

#include "engine/actions/CCActionInterval.h"
#include "engine/base/CCProtocols.h"

NS_CC_BEGIN

CCMenuItemLabel::CCMenuItemLabel()
    : m_tColorBackup(ccWHITE), m_tDisabledColor(ccc3(126, 126, 126)), m_fOriginalScale(1.0f), m_pLabel(nullptr) {}

CCMenuItemLabel::~CCMenuItemLabel() = default;

CCMenuItemLabel* CCMenuItemLabel::create(CCNode* label, CCObject* target, SEL_MenuHandler selector) {
    return CreateAutoreleased(new CCMenuItemLabel(), [&](CCMenuItemLabel* item) { return item->initWithLabel(label, target, selector); });
}

CCMenuItemLabel* CCMenuItemLabel::create(CCNode* label) { return create(label, nullptr, nullptr); }

bool CCMenuItemLabel::initWithLabel(CCNode* label, CCObject* target, SEL_MenuHandler selector) {
    if (!initWithTarget(target, selector)) return false;
    m_fOriginalScale = 1.0f;
    m_tColorBackup = ccWHITE;
    m_tDisabledColor = ccc3(126, 126, 126);
    setLabel(label);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void CCMenuItemLabel::setLabel(CCNode* label) {
    if (label == m_pLabel) return;
    if (label) {
        addChild(label);
        // With a (0, 0) anchor the label's lower left corner sits on the item's origin, so the
        // label fills the content size taken next.
        label->setAnchorPoint(CCPoint(0, 0));
        setContentSize(label->getContentSize());
    }
    // The pointer is not retained separately; the child list keeps the label alive. A null label
    // only removes the old one and leaves the content size as it was.
    if (m_pLabel) removeChild(m_pLabel, true);
    m_pLabel = label;
}

void CCMenuItemLabel::setString(const char* label) {
    CCLabelProtocol* text = dynamic_cast<CCLabelProtocol*>(m_pLabel);
    // A missing label, or one that is not a text label, is left alone.
    if (!text) return;
    text->setString(label);
    setContentSize(m_pLabel->getContentSize());
}

void CCMenuItemLabel::activate() {
    if (!m_bEnabled) return;
    stopAllActions();
    // The scale jumps back at once, so the callback sees the item at its normal size.
    // stopAllActions also ends actions that others run on the item.
    setScale(m_fOriginalScale);
    CCMenuItem::activate();
}

void CCMenuItemLabel::selected() {
    if (!m_bEnabled) return;
    CCMenuItem::selected();
    // Taking the current scale in mid-zoom would make the item grow with each quick touch: caught
    // at 1.1 it would head for 1.32, while the remembered 1.0 gives 1.2 again.
    if (CCAction* zoom = getActionByTag(static_cast<int>(kCCZoomActionTag))) {
        stopAction(zoom);  // still growing or shrinking: keep the scale it started from
    } else {
        m_fOriginalScale = getScale();
    }
    CCAction* zoomIn = CCScaleTo::create(0.1f, m_fOriginalScale * 1.2f);
    zoomIn->setTag(static_cast<int>(kCCZoomActionTag));
    runAction(zoomIn);
}

void CCMenuItemLabel::unselected() {
    if (!m_bEnabled) return;
    CCMenuItem::unselected();
    stopActionByTag(static_cast<int>(kCCZoomActionTag));
    CCAction* zoomOut = CCScaleTo::create(0.1f, m_fOriginalScale);
    // The shrink carries the same tag as the growth, so a new selection during it finds it and
    // keeps the remembered scale.
    zoomOut->setTag(static_cast<int>(kCCZoomActionTag));
    runAction(zoomOut);
}

void CCMenuItemLabel::setEnabled(bool enabled) {
    // Only a real change may touch the colours: disabling twice would otherwise save the disabled
    // colour as the label's own.
    if (m_bEnabled != enabled) {
        if (CCRGBAProtocol* colored = dynamic_cast<CCRGBAProtocol*>(m_pLabel)) {
            if (!enabled) {
                m_tColorBackup = colored->getColor();
                colored->setColor(m_tDisabledColor);
            } else {
                colored->setColor(m_tColorBackup);
            }
        }
    }
    CCMenuItem::setEnabled(enabled);
}

NS_CC_END
