/*
 * Builds the panel once and then waits for one of its closing events. Build places the text and
 * icons from top to bottom with a running height y, in the coordinates of the background picture,
 * so that picture must exist before AddLine is called. OnConfirm and OnTimeUp both end in Remove,
 * whose cleanup also cancels a timer still pending.
 */
#include "table/match/CMatchWelcomeDlg.h"

#include "core/util/LayoutScale.h"
#include "data/ManagerRegistry.h"
#include "data/item/IItemManager.h"
#include "ui/buttons/CCImageButton.h"

using namespace cocos2d;

namespace {
const char kFont[] = "Arial";
const char* const kLines[CMatchWelcomeDlg::kTextLines] = {
    "比赛开始后，每个玩家都可以自动参赛。",
    "在规定的时间内累计胜利金币最多的三个",
    "玩家获得奖励。每个时间段将送出以下激",
    "情奖励：",
    "每日再次获得第一名即可开",
    "启神秘奖励",
};
const char kFirstPlaceText[] = "每日首次第一名可获得。";
constexpr float kLineStep = 16.25f;
constexpr float kTextX = 35;
constexpr float kIconX = 75;
constexpr float kPrizeTextX = 125;
}  // namespace

CMatchWelcomeDlg* CMatchWelcomeDlg::create(const RewardEntry& prize, const RewardEntry& mystery) {
    return CreateAutoreleased(new CMatchWelcomeDlg(),
                              [&](CMatchWelcomeDlg* d) { return d->Build(prize, mystery); });
}

CCLabelTTF* CMatchWelcomeDlg::GetTextLine(int index) const {
    return index >= 0 && index < kTextLines ? m_pLines[index] : nullptr;
}

// x is the left edge of the text and y its middle, both in panel units. The half scale offsets the
// doubled scale of the panel: size 28 ends up as 28 × 0.5 × 2s = 28s on screen.
CCLabelTTF* CMatchWelcomeDlg::AddLine(const char* text, float size, float x, float y) {
    CCLabelTTF* label = CCLabelTTF::create(text, kFont, size);
    if (!label) return nullptr;
    label->setAnchorPoint(ccp(0, 0.5f));
    label->setScale(0.5f);
    label->setPosition(ccp(x, y));
    m_pBackground->addChild(label);
    return label;
}

bool CMatchWelcomeDlg::Build(const RewardEntry& prize, const RewardEntry& mystery) {
    if (!CCInterfaceFrameLayer::init()) return false;
    // An invisible shade: the table stays in sight but takes no touch.
    setOpacity(0);
    // The item table supplies the prize icon; without it the build stops before anything is added.
    IItemManager* items = static_cast<IItemManager*>(GetManager(MANAGER_ITEM));
    if (!items) return false;
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    const float s = LayoutScale::Height();
    m_pBackground = CCSprite::create("match_dialy_back.png");
    if (!m_pBackground) return false;
    m_pBackground->setPosition(ccp(win.width / 2, win.height / 2));
    m_pBackground->setScale(2 * s);
    addChild(m_pBackground);
    m_pFrameNode = m_pBackground;

    const CCSize back = m_pBackground->getContentSize();
    if (CCImageButton* confirm = CCImageButton::createFromImage("match_dialy_confirm.png", this,
                                                                menu_selector(CMatchWelcomeDlg::OnConfirm))) {
        confirm->setPosition(ccp(back.width / 2, 60));
        confirm->setScale(0.5f);
        m_pBackground->addChild(confirm);
    }

    float y = 260;
    for (int line = 0; line < 4; ++line) {
        m_pLines[line] = AddLine(kLines[line], 28, kTextX, y);
        // A line that could not be made takes no room. With all four made, y goes from 260 to 195,
        // and the gap below brings it to 173.75.
        if (m_pLines[line]) y -= kLineStep;
    }
    y -= 21.25f;
    if (prize.kind == REWARD_ITEM) {
        m_pPrizeIcon = CCSprite::create(items->GetItemIcon(prize.itemId));
        if (m_pPrizeIcon) {
            m_pPrizeIcon->setPosition(ccp(kIconX, y));
            m_pPrizeIcon->setScale(0.5f);
            m_pBackground->addChild(m_pPrizeIcon);
            AddLine(kFirstPlaceText, 26, kPrizeTextX, y);
            // Moves on to the mystery block, 173.75 to 118.75. A prize that is no item, or has no
            // picture, leaves y alone, so the mystery block moves up into its place.
            y -= 55;
        }
    }
    if (mystery.amount != 0) {
        m_pMysteryIcon = CCSprite::create("item_default.png");
        if (m_pMysteryIcon) {
            m_pMysteryIcon->setPosition(ccp(kIconX, y));
            m_pMysteryIcon->setScale(0.5f);
            m_pBackground->addChild(m_pMysteryIcon);
        }
        // Centres the two text lines on the icon: with the icon at 118.75 they stand at 126.25 and
        // 110.
        y += 7.5f;
        for (int line = 4; line < kTextLines; ++line) {
            m_pLines[line] = AddLine(kLines[line], 26, kPrizeTextX, y);
            y -= kLineStep;
        }
    }
    scheduleOnce(schedule_selector(CMatchWelcomeDlg::OnTimeUp), kCloseSeconds);
    return true;
}

void CMatchWelcomeDlg::Remove() { removeFromParentAndCleanup(true); }

void CMatchWelcomeDlg::OnConfirm(CCObject*) { Remove(); }

void CMatchWelcomeDlg::OnTimeUp(float) { Remove(); }
