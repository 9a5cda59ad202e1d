/*
 * Lays out one notice line in two passes. The first makes a label for each run with text and adds
 * up the widths; the second places them side by side from the x that FirstX() derives from that
 * sum, which centring and right alignment need beforehand.
 */
#include "hall/notice/CNoticeScroll.h"

USING_NS_CC;

namespace {
const float kEdge = 2.5f;
const float kInnerWidth = 757.5f;

// For a total width of 400, align 0 starts at 2.5, 1 at 178.75 and 2 at 355. Nothing wraps: with 1
// or 2, a line wider than the row starts at a negative x.
float FirstX(int align, float totalWidth) {
    switch (align) {
    case 0: return kEdge;
    case 1: return (kInnerWidth - totalWidth) / 2;
    case 2: return kInnerWidth - (totalWidth + kEdge);
    default: return 0;
    }
}
} // namespace

CNoticeScroll* CNoticeScroll::create(const std::vector<NoticeSegment>& runs, int align) {
    return CreateAutoreleased(new CNoticeScroll(), [&](CNoticeScroll* row) { return row->initWithRuns(runs, align); });
}

bool CNoticeScroll::initWithRuns(const std::vector<NoticeSegment>& runs, int align) {
    if (!initWithColor(ccc4(0, 0, 0, 0), kWidth, kHeight)) return false;
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(ccp(0.5f, 1));
    float total = 0;
    for (const NoticeSegment& run : runs) {
        if (run.text.empty()) continue;
        CCLabelTTF* label = CCLabelTTF::create(run.text.c_str(), run.bold ? "Arial-BoldMT" : "Arial", kFontSize);
        if (!label) continue;
        label->setColor(ccc3(run.red, run.green, run.blue));
        label->setAnchorPoint(ccp(0, 0.5f));
        total += label->getContentSize().width;
        m_labels.push_back(label);
    }
    float x = FirstX(align, total);
    for (CCLabelTTF* label : m_labels) {
        label->setPosition(ccp(x, kHeight / 2));
        addChild(label);
        x += label->getContentSize().width;
    }
    return true;
}
