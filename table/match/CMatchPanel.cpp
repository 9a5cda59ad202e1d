/*
 * Shows the time to the next award on a button and slides a rank list down from the top and back.
 * After create, BuildMatchPanel has to run to make the nodes and start the poll. The list moves
 * through four states: ToggleRankList starts a slide from a resting state, and OnRankListMoved
 * settles it when the slide ends. Values set from outside, such as the seconds, reach the label at
 * the next ShowSeconds.
 */
#include "table/match/CMatchPanel.h"

#include "core/CGlobalData.h"
#include "core/util/LayoutScale.h"
#include "core/util/TextUtil.h"
#include "ui/buttons/CCImageButton.h"

using namespace cocos2d;

namespace {
const ccColor3B kGold = {255, 215, 0};
const char kFont[] = "Arial";
// Rank-list rows, top to bottom, in the list's own space.
const float kRowY[CMatchPanel::kRows] = {112.5f, 85, 57.5f, 30};
// The list's top edge while hidden (above the screen) and while shown.
constexpr float kHiddenTop = 945;
constexpr float kShownTop = 767.5f;

CCLabelTTF* RowLabel(CCNode* parent, const char* text, float x, float y, bool mine) {
    CCLabelTTF* label = CCLabelTTF::create(text, kFont, 21);
    if (!label) return nullptr;
    // Anchored at the left, so x is where the column starts, however long the text is.
    label->setAnchorPoint(ccp(0, 0.5f));
    label->setHorizontalAlignment(kCCTextAlignmentLeft);
    label->setPosition(ccp(x, y));
    if (mine) label->setColor(kGold);
    parent->addChild(label);
    return label;
}
}  // namespace

CMatchPanel* CMatchPanel::create(std::function<bool()> isSeated) {
    return CreateAutoreleased(new CMatchPanel(std::move(isSeated)), [](CMatchPanel* p) { return p->init(); });
}

// Meant to run once per panel: a second call would add another button and list over the first.
void CMatchPanel::BuildMatchPanel() {
    m_matchActive = 0;
    m_welcomeShown = 0;
    m_secondsToAward = 0;
    BuildButton();
    BuildRankList();
    m_panelState = kHidden;
    schedule(schedule_selector(CMatchPanel::PollMatch), kPollSeconds);
    // The timer first fires after a full interval, so the first request is sent directly, without
    // asking m_isSeated.
    SendPoll();
}

void CMatchPanel::BuildButton() {
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    const float s = LayoutScale::Height();
    m_pMatchButton = CCImageButton::createFromImage("zorvan_match_button.png", this,
                                                    menu_selector(CMatchPanel::OnMatchButton));
    if (!m_pMatchButton) return;
    m_pMatchButton->setScale(s);
    m_pMatchButton->setAnchorPoint(ccp(0.5f, 0.5f));
    // Measured from the screen's middle: at 1024 wide and scale 1 the button's centre is at x
    // 173.5.
    m_pMatchButton->setPosition(ccp(win.width / 2 - 338.5f * s, win.height - 31.5f * s));
    m_pMatchButton->setVisible(false);
    addChild(m_pMatchButton);
    // The labels are children of the button, so they scale, move and hide with it.
    if (CCLabelTTF* title = CCLabelTTF::create("颁奖时间：", kFont, 24.5f)) {
        title->setPosition(ccp(69.5f, 55));
        m_pMatchButton->addChild(title);
    }
    m_pCountdownLabel = CCLabelTTF::create("", kFont, 26);
    if (m_pCountdownLabel) {
        m_pCountdownLabel->setPosition(ccp(52.5f, 25));
        m_pMatchButton->addChild(m_pCountdownLabel);
    }
    ShowSeconds();
}

void CMatchPanel::BuildRankList() {
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    const float s = LayoutScale::Height();
    m_pRankList = CCSprite::create("zorvan_match_rank_list_back.png");
    if (!m_pRankList) return;
    m_pRankList->setAnchorPoint(ccp(0.5f, 1));
    m_pRankList->setPosition(ccp(win.width / 2, kHiddenTop * s));
    m_pRankList->setScale(s);
    m_pRankList->setVisible(false);
    addChild(m_pRankList, kRankListZ);
    const CCSize size = m_pRankList->getContentSize();
    if (CCLabelTTF* title = CCLabelTTF::create("当前排名", kFont, 30)) {
        title->setPosition(ccp(size.width / 2, 140));
        m_pRankList->addChild(title);
    }
    for (int row = 0; row < kRows; ++row) {
        const bool mine = row == 0;
        const std::string rank = mine ? std::string("未上榜") : FormatString("第%d名：", row);
        CCLabelTTF* rankLabel = RowLabel(m_pRankList, rank.c_str(), 75, kRowY[row], mine);
        // My rank label is kept so that its "not on the list" text can be replaced; the ranks of
        // rows 1 to 3 are fixed texts.
        if (mine) m_pMyRank = rankLabel;
        m_pNames[row] = RowLabel(m_pRankList, "", 160, kRowY[row], mine);
        m_pScores[row] = RowLabel(m_pRankList, "总得分： 0", 320, kRowY[row], mine);
    }
}

void CMatchPanel::SendPoll() { CGlobalData::GetInstance()->SendCmd(kMainMatch, kSubPoll); }

void CMatchPanel::PollMatch(float) {
    // Calling an empty std::function would throw, so it is tested first.
    if (m_isSeated && m_isSeated()) SendPoll();
}

void CMatchPanel::OnMatchButton(CCObject*) {
    // A press only opens the list; while it is shown or sliding, the press does nothing.
    if (m_panelState == kHidden) ToggleRankList();
}

void CMatchPanel::SlideRankList(float top) {
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    const float s = LayoutScale::Height();
    // m_pRankList is not checked here; ToggleRankList has done so.
    m_pRankList->stopAllActions();
    m_pRankList->runAction(CCSequence::create(CCMoveTo::create(kSlideSeconds, ccp(win.width / 2, top * s)),
                                              CCCallFunc::create(this, callfunc_selector(CMatchPanel::OnRankListMoved)),
                                              nullptr));
}

void CMatchPanel::ToggleRankList() {
    if (!m_pRankList) return;
    if (m_panelState == kShown) {
        // The state is set before the slide because OnRankListMoved reads it to tell which way the
        // list went. A call in either sliding state falls through and changes nothing.
        m_panelState = kSlidingOut;
        m_autoHidePending = 0;
        SlideRankList(kHiddenTop);
        unschedule(schedule_selector(CMatchPanel::OnRankListAutoHide));
    } else if (m_panelState == kHidden) {
        m_panelState = kSlidingIn;
        m_autoHidePending = 1;
        m_pRankList->setVisible(true);
        SlideRankList(kShownTop);
        // The 3 s count from the start of the slide: shown at 0.5 s, sent back at 3 s, hidden at
        // 3.5 s. A repeat of 1 would allow a second run, but ToggleRankList unschedules the timer
        // during the first.
        schedule(schedule_selector(CMatchPanel::OnRankListAutoHide), kAutoHideSeconds, 1, 0);
    }
}

void CMatchPanel::OnRankListMoved() {
    if (m_panelState == kSlidingOut) {
        m_panelState = kHidden;
        if (m_pRankList) m_pRankList->setVisible(false);
    } else if (m_panelState == kSlidingIn) {
        m_panelState = kShown;
    }
}

void CMatchPanel::OnRankListAutoHide(float) {
    // ToggleRankList clears the flag when it sends the list back, so a late tick can't open a
    // hidden list again.
    if (m_autoHidePending != 1) return;
    ToggleRankList();
    m_autoHidePending = 0;
}

void CMatchPanel::OnMatchCountdown(float) {
    if (m_matchActive != 1) return;
    // The counter is unsigned; without the test, 0 would wrap to 4294967295.
    if (m_secondsToAward > 0) --m_secondsToAward;
    ShowSeconds();
}

void CMatchPanel::ShowSeconds() {
    if (!m_pCountdownLabel) return;
    m_pCountdownLabel->setString(
        FormatString("%.2d:%.2d", static_cast<int>(m_secondsToAward / 60), static_cast<int>(m_secondsToAward % 60))
            .c_str());
}
