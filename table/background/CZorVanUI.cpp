/*
 * Builds a bar and a label once in init, hidden, and then only changes their text, width and
 * visibility. SetTaskText does not show anything and ShowTask does not touch the text, so a caller
 * sets the text first and then shows it. The shown flag follows the calls, even when a node could
 * not be created.
 */
#include "table/background/CZorVanUI.h"

#include <algorithm>

#include "core/util/LayoutScale.h"
#include "ui/sprites/CH3Sprite.h"

using namespace cocos2d;

namespace {
const char kTaskPrefix[] = "本局任务：";
constexpr float kBannerY = 600;
constexpr float kBannerWidth = 300;
constexpr float kBannerScale = 0.8f;
}  // namespace

CZorVanUI* CZorVanUI::create() {
    return CreateAutoreleased(new CZorVanUI(), [](CZorVanUI* l) { return l->init(); });
}

bool CZorVanUI::init() {
    if (!CCLayer::init()) return false;
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    const float sy = LayoutScale::Height();
    m_pBanner = CH3Sprite::create("zorvan_mission_back_l.png", "zorvan_mission_back_m.png",
                                  "zorvan_mission_back_r.png", kBannerWidth);
    if (m_pBanner) {
        m_pBanner->ignoreAnchorPointForPosition(false);
        m_pBanner->setAnchorPoint(ccp(0.5f, 0.5f));
        m_pBanner->setPosition(ccp(win.width / 2, kBannerY * sy));
        m_pBanner->setScale(kBannerScale * sy);
        addChild(m_pBanner);
    }
    m_pLabel = CCLabelTTF::create("", "Arial", 30);
    if (m_pLabel) {
        m_pLabel->setColor(ccc3(12, 58, 91));
        m_pLabel->setPosition(ccp(win.width / 2, kBannerY * sy));
        m_pLabel->setScale(sy);
        addChild(m_pLabel);
    }
    HideTask();
    return true;
}

void CZorVanUI::SetTaskText(const std::string& task) {
    m_task = task;
    if (!m_pLabel) return;
    m_pLabel->setString((kTaskPrefix + task).c_str());
    if (m_pBanner) {
        // Measured after setString, so the width belongs to the new text. A label 300 wide gives a
        // bar of 700; one 80 wide gives 480, raised to 500.
        const float width = std::max(kMinWidth, m_pLabel->getContentSize().width + kTextMargin);
        m_pBanner->setContentSize(CCSize(width, m_pBanner->getContentSize().height));
    }
}

void CZorVanUI::Pop(CCNode* node) {
    if (!node) return;
    const float sy = LayoutScale::Height();
    node->setVisible(true);
    // Stops a pop still running, so that two scale actions don't fight over the node. The targets
    // are absolute: at sy 0.5 the node goes to 0.55 and settles at 0.5 from whatever scale it had.
    // The bar, created at 0.8 * sy, therefore rests at sy after its first pop.
    node->stopAllActions();
    node->runAction(CCSequence::create(CCScaleTo::create(0.3f, 1.1f * sy), CCScaleTo::create(0.2f, sy), nullptr));
}

void CZorVanUI::ShowTask() {
    m_taskShown = true;
    Pop(m_pBanner);
    Pop(m_pLabel);
}

void CZorVanUI::HideTask() {
    m_taskShown = false;
    for (CCNode* node : {static_cast<CCNode*>(m_pBanner), static_cast<CCNode*>(m_pLabel)}) {
        if (!node) continue;
        node->setVisible(false);
        node->stopAllActions();
    }
}
