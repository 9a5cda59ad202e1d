#pragma once
#include <string>

#include "ui/layers/CCInterfaceFrameLayerEX.h"

class CButton;
class CCScrollViewVertical;

// The login notice: the operators' news of "notice.xml" as lines in a scrolling list on the notice
// background, with a close button. It sends nothing. It claims every touch while visible (a touch
// outside does not close it); the close button (or the back key) closes it, telling a CCMainLayer
// parent its id first.
class CNoticeView : public CCInterfaceFrameLayerEX {
public:
    static constexpr float kLineHeight = 40;
    static constexpr int kLinesInView = 12;

    // The file is read when the view enters the stage. Null on failure.
    static CNoticeView* create(const std::string& path);

    void InitUI() override { InitView(); }
    void InitView();
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    CCScrollViewVertical* GetList() const { return m_pList; }
    cocos2d::CCNode* GetLines() const { return m_pLines; }
    CButton* GetCloseButton() const { return m_pClose; }
    int GetLineCount() const { return m_nLines; }
    // The list's scroll limits as set (tests).
    float GetUpperLimit() const { return m_fUpper; }
    float GetLowerLimit() const { return m_fLower; }

private:
    CNoticeView() = default;
    void OnClose(cocos2d::CCObject* sender);

    std::string m_path;
    bool m_bBuilt = false;
    cocos2d::CCNode* m_pBackground = nullptr;
    CCScrollViewVertical* m_pList = nullptr;
    cocos2d::CCNode* m_pLines = nullptr;
    CButton* m_pClose = nullptr;
    int m_nLines = 0;
    float m_fUpper = 0;
    float m_fLower = 0;
};
