// My hand's touches, the pass, hint and play buttons and the auto-play mask.
#include "table/input/CRobotMaskingLayer.h"
#include "table/seat/CZorVanHead.h"
#include "table/seat/CZorVanPlayer.h"

using namespace cocos2d;

bool CZorVanPlayer::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    (void)touch;
    (void)event;
    return false;
}

void CZorVanPlayer::ccTouchMoved(CCTouch* touch, CCEvent* event) {
    (void)touch;
    (void)event;
}

void CZorVanPlayer::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    (void)touch;
    (void)event;
}

void CZorVanPlayer::ccTouchCancelled(CCTouch* touch, CCEvent* event) {
    (void)touch;
    (void)event;
}

void CZorVanPlayer::SetAutoPlay(uint8_t flag) {
    if (m_pHead) m_pHead->SetAutoPlay(flag == 1);
    m_info.AutoPlay = flag;
    if (IsMine() && m_pRobotMask) m_pRobotMask->setVisible(flag == 1);
}

void CZorVanPlayer::UpdatePushButton() {}

void CZorVanPlayer::OnPass(CCObject* sender) { (void)sender; }

void CZorVanPlayer::OnTip(CCObject* sender) { (void)sender; }

void CZorVanPlayer::OnPush(CCObject* sender) { (void)sender; }
