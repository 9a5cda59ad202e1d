#pragma once
#include "ui/layers/CCInterfaceFrameLayer.h"

class CCScrollViewVertical;

// The title dialog: the 16 wealth titles with the gold each needs, the one the player's gold
// earns in green. It sends nothing. The close button removes it; a tap outside the panel or the
// back key closes it through the parent's close protocol.
class CCPersonInfoLvl : public CCInterfaceFrameLayer {
public:
    static CCPersonInfoLvl* create();
    ~CCPersonInfoLvl() override;
    bool init() override;
    void update(float dt) override;

    void OnClose(cocos2d::CCObject* sender);
    CCScrollViewVertical* GetList() const { return m_pList; }

private:
    CCPersonInfoLvl() = default;
    CCScrollViewVertical* m_pList = nullptr;
};
