/*
 * Shows the notice file as rows in a scrolling list over a background picture. create() only
 * stores the path; InitView() builds the nodes, reads the file, records its version, adds one
 * CNoticeScroll per line and finally sets the scroll range from the number of rows made. Closing
 * goes through CCMainLayer::ClosePopup().
 */
#include "hall/notice/CNoticeView.h"

#include "core/util/LayoutScale.h"
#include "hall/notice/CNoticeScroll.h"
#include "hall/notice/NoticeFile.h"
#include "ui/buttons/CButton.h"
#include "ui/layers/CCMainLayer.h"
#include "ui/scroll/CCScrollViewVertical.h"

USING_NS_CC;

namespace {
const float kListWidth = 775;
const float kListHeight = 480;
const float kListAbove = 225;  // the list's top edge above the screen centre
const float kScrollMargin = 17.5f;
} // namespace

CNoticeView* CNoticeView::create(const std::string& path) {
    return CreateAutoreleased(new CNoticeView(), [&](CNoticeView* view) {
        view->m_path = path;
        return view->CCInterfaceFrameLayer::init();
    });
}

void CNoticeView::InitView() {
    if (m_bBuilt) return;  // it enters the stage again after a scene change
    m_bBuilt = true;
    setOpacity(0);
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    const float sy = LayoutScale::Height();

    CCSprite* background = CCSprite::create("GameHall_asset_notice_bk.png");
    // A missing picture is replaced by an empty node, so the close button still has a parent and
    // the frame node is still set.
    m_pBackground = background ? static_cast<CCNode*>(background) : CCNode::create();
    m_pBackground->setPosition(ccp(win.width / 2, win.height / 2));
    m_pBackground->setScale(sy);
    addChild(m_pBackground);
    m_pFrameNode = m_pBackground;

    m_pClose = CButton::create("GameHall_asset_notice_close.png");
    m_pClose->setPosition(ccp(962.5f, 694.5f));
    m_pClose->SetCallback(CButton::kEventClick, this, menu_selector(CNoticeView::OnClose));
    m_pBackground->addChild(m_pClose, 2);

    m_pList = CCScrollViewVertical::create();
    m_pLines = CCLayer::create();
    m_pLines->setPosition(ccp(0, 0));
    m_pList->SetViewSize(CCSize(kListWidth, kListHeight));
    m_pList->SetContainer(m_pLines);
    m_pList->SaveContainerOrigin();
    // The list is a child of the view, not of the background, so it needs its own scale, and its
    // offset from the centre is multiplied by the same factor.
    m_pList->setPosition(ccp(win.width / 2, win.height / 2 + kListAbove * sy));
    m_pList->SetItemSize(kLineHeight);
    m_pList->setScale(sy);
    addChild(m_pList, 1);

    NoticeFile notice;
    // After a failed load the notice has no lines, so the view still opens, with an empty list.
    if (NoticeFile::Load(m_path, notice)) notice.RecordVersion();
    for (const NoticeLine& line : notice.lines) {
        CNoticeScroll* row = CNoticeScroll::create(line.runs, line.align);
        if (!row) continue;
        // Rows hang by their top edge and go downwards: the first lies at y -5, the second at -45.
        // m_nLines counts only rows that were made, so a failed one leaves no gap.
        row->setPosition(ccp(0, -kLineHeight * m_nLines - 5));
        row->SetCallback(nullptr, nullptr);
        row->SetScrollView(m_pList);
        m_pLines->addChild(row);
        ++m_nLines;
    }
    // Twelve rows of 40 fill the 480-high list, so up to 12 lines leave just the margin of 17.5.
    // With 15 lines the limit is 3 * 40 + 17.5 = 137.5.
    m_fUpper = m_nLines <= kLinesInView ? kScrollMargin : (m_nLines - kLinesInView) * kLineHeight + kScrollMargin;
    m_fLower = -kScrollMargin;
    m_pList->SetScrollRange(m_fUpper, m_fLower);
}

bool CNoticeView::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    (void)touch;
    (void)event;
    return isVisible();
}

void CNoticeView::OnClose(CCObject* sender) {
    (void)sender;
    CCMainLayer::ClosePopup(this);
}
