/*
 * Keeps a count in step with a label and two buttons. A press reaches onMinus or onPlus, goes
 * through Decrement or Increment, and an accepted step ends in changed(), which rewrites the label
 * and then calls the owner's handler. A step past a limit returns before changed(), so it is
 * neither shown nor reported.
 */
#include "ui/widgets/CCStepperControl.h"

#include "core/util/TextUtil.h"

USING_NS_CC;

CCStepperControl::CCStepperControl()
    : m_nValue(0),
      m_nMaximum(0),
      m_pLabel(nullptr),
      m_pMinus(nullptr),
      m_pPlus(nullptr),
      m_pTarget(nullptr),
      m_pHandler(nullptr) {}

CCStepperControl::~CCStepperControl() {
    // The buttons may outlive the control: they must not call back into it.
    if (m_pMinus) m_pMinus->setTarget(nullptr, nullptr);
    if (m_pPlus) m_pPlus->setTarget(nullptr, nullptr);
    CC_SAFE_RELEASE(m_pMinus);
    CC_SAFE_RELEASE(m_pPlus);
    CC_SAFE_RELEASE(m_pLabel);
}

CCStepperControl* CCStepperControl::create(CCMenuItem* minusButton, CCMenuItem* plusButton, CCNode* numberLabel,
                                           int maximum) {
    if (!minusButton || !plusButton || !numberLabel) return nullptr;
    CCStepperControl* control = new CCStepperControl();
    if (!control->init()) {
        delete control;
        return nullptr;
    }
    control->m_nMaximum = maximum;
    control->m_pMinus = minusButton;
    control->m_pPlus = plusButton;
    control->m_pLabel = numberLabel;
    // The control isn't the parent of these nodes, so its own references keep them alive if the
    // owner removes them first.
    minusButton->retain();
    plusButton->retain();
    numberLabel->retain();
    minusButton->setTarget(control, menu_selector(CCStepperControl::onMinus));
    plusButton->setTarget(control, menu_selector(CCStepperControl::onPlus));
    // Written directly, not through changed(), so creation reports nothing. A node that is no
    // label is accepted, but its text is never updated.
    if (CCLabelProtocol* label = dynamic_cast<CCLabelProtocol*>(numberLabel)) label->setString("0");
    control->autorelease();
    return control;
}

void CCStepperControl::SetCallback(CCObject* target, SEL_MenuHandler handler) {
    m_pTarget = target;
    m_pHandler = handler;
}

void CCStepperControl::Increment() {
    // With a maximum of 3 the value goes 0, 1, 2, 3 and then stays; a maximum of 0 keeps it at 0.
    if (m_nValue >= m_nMaximum) return;
    ++m_nValue;
    changed();
}

void CCStepperControl::Decrement() {
    // The floor is 1, so the starting 0 can't be reached again after the first Increment.
    if (m_nValue <= 1) return;
    --m_nValue;
    changed();
}

void CCStepperControl::changed() {
    if (CCLabelProtocol* label = dynamic_cast<CCLabelProtocol*>(m_pLabel)) {
        label->setString(FormatString("%d", m_nValue).c_str());
    }
    if (m_pTarget && m_pHandler) (m_pTarget->*m_pHandler)(this);
}

void CCStepperControl::onMinus(CCObject* sender) {
    (void)sender;
    Decrement();
}

void CCStepperControl::onPlus(CCObject* sender) {
    (void)sender;
    Increment();
}
