#pragma once
#include "social/person/TitleRowData.h"
#include "ui/scroll/CCScroll_layer.h"

// One row of the title dialog: a title and the gold it needs, green when it is the title the
// signed-in player's gold earns. It sends nothing and has no click.
class CCPersonInfo_rank_unit : public CCScroll_layer {
public:
    static constexpr float kWidth = 657;
    static constexpr float kHeight = 40;
    static const cocos2d::ccColor3B kEarnedColour;

    static CCPersonInfo_rank_unit* create(const TitleRowData& row);
    virtual int Fill(const TitleRowData& row);

    cocos2d::CCLabelTTF* GetTitleLabel() const { return m_pTitle; }
    cocos2d::CCLabelTTF* GetGoldLabel() const { return m_pGold; }

private:
    CCPersonInfo_rank_unit() = default;
    cocos2d::CCLabelTTF* m_pTitle = nullptr;  // children of the row
    cocos2d::CCLabelTTF* m_pGold = nullptr;
};
