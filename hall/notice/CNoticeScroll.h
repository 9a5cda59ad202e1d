#pragma once
#include <vector>

#include "hall/notice/NoticeSegment.h"
#include "ui/scroll/CCScroll_layer.h"

// One line of the login notice: a 760 x 40 list row (anchor at its top centre) holding one label per
// run with text, side by side, placed by the line's alignment.
class CNoticeScroll : public CCScroll_layer {
public:
    static constexpr float kWidth = 760;
    static constexpr float kHeight = 40;
    static constexpr float kFontSize = 32.5f;

    static CNoticeScroll* create(const std::vector<NoticeSegment>& runs, int align);

    // The labels of the runs, left to right (tests).
    const std::vector<cocos2d::CCLabelTTF*>& GetLabels() const { return m_labels; }

private:
    bool initWithRuns(const std::vector<NoticeSegment>& runs, int align);

    std::vector<cocos2d::CCLabelTTF*> m_labels;  // children
};
