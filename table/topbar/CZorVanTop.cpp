/*
 * Stores the return action and the chat nodes given by the owner, and runs that action when the
 * return button is clicked.
 */
#include "table/topbar/CZorVanTop.h"

using namespace cocos2d;

CZorVanTop* CZorVanTop::create() {
    return CreateAutoreleased(new CZorVanTop(), [](CZorVanTop* l) { return l->init(); });
}

void CZorVanTop::SetReturnCallback(CCObject* target, SEL_CallFunc action) {
    // The target is held as a plain pointer without a retain, so it must outlive its use here or
    // be replaced first.
    m_pReturnTarget = target;
    m_pReturnAction = action;
}

void CZorVanTop::SetChatFrame(CCNode* frame, CCNode* tipParent) {
    m_pChatFrame = frame;
    m_pTipParent = tipParent;
}

void CZorVanTop::ShowBottomCards(const uint8_t cards[4], uint8_t kind) {
    (void)cards;
    (void)kind;
}

void CZorVanTop::SetBaseScore(int32_t score) { (void)score; }
void CZorVanTop::SetMultiple(int32_t multiple) { (void)multiple; }

void CZorVanTop::OnReturnClicked() {
    if (m_pReturnTarget && m_pReturnAction) (m_pReturnTarget->*m_pReturnAction)();
}
