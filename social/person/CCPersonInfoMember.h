#pragma once
#include <cstdint>
#include <string>

#include "ui/layers/CCInterfaceFrameLayer.h"

// The membership dialog: four tabs, each showing the description of one item of the item table
// (5, 6, 7 and 28), scrolling when it is taller than its window. It sends nothing. The close button
// removes it; a tap outside the panel or the back key closes it through the parent's close
// protocol.
class CCPersonInfoMember : public CCInterfaceFrameLayer {
public:
    static constexpr float kViewHeight = 282;

    static CCPersonInfoMember* create();
    ~CCPersonInfoMember() override;
    bool init() override;

    void OnClose(cocos2d::CCObject* sender);
    void BuildTab(int32_t itemId, cocos2d::CCNode* layer);

    // The description of an item with "<br>" as newlines; empty without the table or the item.
    static std::string DescriptionOf(int32_t itemId);
    // The greatest scroll offset of a text of that height.
    static float ScrollMaximum(float textHeight);

private:
    CCPersonInfoMember() = default;
};
