#pragma once
#include "ui/layers/CCInterfaceBaseLayer.h"

class CCBackpackView;
class CButton;

// The page that hosts the bag until the personal-information page does: the bag and a return
// arrow. It sends nothing itself (the bag announces itself). The return arrow and the back key
// close it; its parent is told through the close protocol, and the bag goes with it.
class CCBagHostPage : public CCInterfaceBaseLayer {
public:
    // Null when the page or its bag can't be made.
    static CCBagHostPage* create();

    void OnReturn(cocos2d::CCObject* sender);

    CCBackpackView* GetBag() const { return m_pBag; }
    CButton* GetReturnButton() const { return m_pReturn; }

private:
    CCBagHostPage();
    bool initPage();

    CCBackpackView* m_pBag;
    CButton* m_pReturn;
};
