/*
 * Covers an area with a touch-swallowing layer and puts a cancel button on it that sends the
 * end-auto-play request. Mask and button share one touch priority, so the order in which they
 * register decides who is asked first; onEnter and SetTouchesOn both keep the button last to
 * register.
 */
#include "table/input/CRobotMaskingLayer.h"

#include <vector>

#include "core/CGlobalData.h"
#include "core/util/LayoutScale.h"
#include "table/game/GameRequests.h"
#include "table/game/TableMessages.h"
#include "ui/TouchPriority.h"
#include "ui/buttons/CCImageButton.h"
#include "ui/buttons/TouchAcceptance.h"

using namespace cocos2d;

CRobotMaskingLayer* CRobotMaskingLayer::create() {
    return CreateAutoreleased(new CRobotMaskingLayer(), [](CRobotMaskingLayer* l) { return l->init(); });
}

bool CRobotMaskingLayer::init() {
    if (!CCLayerColor::init()) return false;
    m_pCancelButton = CCImageButton::createFromImage("zorvan_cancel_robot_btn.png", this,
                                                     menu_selector(CRobotMaskingLayer::OnCancel));
    if (m_pCancelButton) {
        const float s = LayoutScale::Height();
        // Across, the place follows the width scale; height and size follow the height scale, so
        // the picture keeps its proportions.
        m_pCancelButton->setPosition(ccp(512 * LayoutScale::Width(), 52.5f * s));
        m_pCancelButton->setScale(s);
        addChild(m_pCancelButton, 1);
    }
    return true;
}

void CRobotMaskingLayer::onEnter() {
    // Registered before the children enter, so the cancel button is asked before the mask.
    setTouchEnabled(true);
    CCLayerColor::onEnter();
}

void CRobotMaskingLayer::onExit() {
    CCLayerColor::onExit();
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
}

void CRobotMaskingLayer::registerWithTouchDispatcher() {
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, TouchPriority::kScreen, true);
}

bool CRobotMaskingLayer::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    (void)event;
    // The dispatcher also asks invisible layers, so without this test a hidden mask would go on
    // swallowing touches.
    if (!isVisible()) return false;
    return IsTouchInside(this, touch);
}

void CRobotMaskingLayer::OnCancel(CCObject* sender) {
    (void)sender;
    // Changes nothing locally, so each call sends one more request.
    const std::vector<uint8_t> body = gamerequest::EndAutoPlay();
    CGlobalData::GetInstance()->SendMsg(tablemsg::kMainGame, tablemsg::kSubEndAutoPlay, body.data(),
                                        static_cast<int>(body.size()));
}

void CRobotMaskingLayer::SetTouchesOn(bool on) {
    CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
    if (on) {
        if (isTouchEnabled()) return;
        setTouchEnabled(true);
        if (m_pCancelButton && m_pCancelButton->isRunning()) {
            // The mask has just registered and would be asked before the button. Removing the
            // button and adding it again puts it back in front, without registering it twice.
            dispatcher->removeDelegate(m_pCancelButton);
            dispatcher->addTargetedDelegate(m_pCancelButton, TouchPriority::kScreen, true);
        }
    } else {
        setTouchEnabled(false);
        if (m_pCancelButton) dispatcher->removeDelegate(m_pCancelButton);
    }
}
