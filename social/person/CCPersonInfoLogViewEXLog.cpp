// The log tab of the personal page: the person log, newest first.
#include "social/person/CCPersonInfoLogViewEX.h"

#include "core/util/LayoutScale.h"
#include "data/locallog/CLocalLogMgr.h"
#include "social/person/CCPersonInfo_log_unit.h"
#include "social/person/PersonInfoTexts.h"
#include "ui/scroll/CCScrollViewVertical.h"

USING_NS_CC;

namespace {
// Fourteen rows of 42 points fill this height exactly: 14 * 42 = 588.
const float kViewHeight = 588;
const float kTop = 668;
const float kFirstMaximum = -567.5f;
const float kMinimum = -20.5f;
} // namespace

// Takes an unused dt because it is run as a schedule selector, the one it also hands to BeginTab.
// It hides the bag page, then fills m_pContent with a list built from the person log.
void CCPersonInfoLogViewEX::BuildLogTab(float dt) {
    (void)dt;
    if (!BeginTab(schedule_selector(CCPersonInfoLogViewEX::BuildLogTab))) return;
    if (m_pBagPage) m_pBagPage->setVisible(false);
    const float sy = LayoutScale::Height();
    const float sx = LayoutScale::Width();
    const CCSize screen = CCDirector::sharedDirector()->getWinSize();

    CCScrollViewVertical* list = CCScrollViewVertical::create();
    if (!list) return;
    m_pContent->addChild(list);
    list->SetViewSize(CCSize(1024 * sx, kViewHeight * sy));
    list->setAnchorPoint(ccp(0, 0));
    list->setPosition(ccp(screen.width / 2, kTop * sy));
    list->setScale(sy);
    CCLayer* container = CCLayer::create();
    container->setPosition(ccp(0, 0));
    list->SetContainer(container);
    // The origin is saved once the container is set and placed, so scrolling starts from (0, 0).
    list->SaveContainerOrigin();
    list->SetScrollRange(kFirstMaximum, kMinimum);
    list->SetItemSize(CCPersonInfo_log_unit::kHeight);
    m_pLogContainer = CCLayer::create();
    container->addChild(m_pLogContainer);

    int rows = 0;
    const std::deque<PersonLogEntry>& log = CLocalLogMgr::GetInstance()->personLogs;
    // Walks the deque from the back, so the entry stored last becomes the top row.
    for (auto it = log.rbegin(); it != log.rend(); ++it) {
        CCPersonInfo_log_unit* row = CCPersonInfo_log_unit::create(*it);
        if (!row) continue;  // rows stay 42 points apart: a skipped entry leaves no gap
        row->setPosition(ccp(0, -CCPersonInfo_log_unit::kHeight * static_cast<float>(rows)));
        row->SetCallback(nullptr, nullptr);
        row->SetScrollView(list);
        m_pLogContainer->addChild(row);
        ++rows;
    }
    // The range needs the number of rows really built, so it comes after the loop. With 20 rows
    // the maximum is 42 * 20 - 567.5 = 272.5.
    list->SetScrollRange(personinfo::LogScrollMaximum(rows), kMinimum);
}
