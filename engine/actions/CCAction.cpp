/*
 * Starting records the node twice; stop clears just the acting target, so the original one can
 * still be asked for.
 */
#include "engine/actions/CCAction.h"

NS_CC_BEGIN

CCAction::CCAction() : m_pOriginalTarget(nullptr), m_pTarget(nullptr), m_nTag(kCCActionTagInvalid) {}

void CCAction::startWithTarget(CCNode* target) {
    m_pOriginalTarget = target;
    m_pTarget = target;
}

void CCAction::stop() { m_pTarget = nullptr; }

NS_CC_END
