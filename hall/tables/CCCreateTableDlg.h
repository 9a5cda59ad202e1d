#pragma once
#include <cstdint>

#include "ui/layers/CCInterfaceFrameLayer.h"

class CCCursorTextField;
class CCListBox;

// The create form of a member table: a name (the user's nickname + "的房间" at first), an optional
// password and a base score chosen from four, with the minimum carry that goes with it. Confirm
// checks the name and the user's gold, sends 3/14 and closes; the close button, a tap outside the
// panel or the back key close it without sending.
class CCCreateTableDlg : public CCInterfaceFrameLayer {
public:
    static const int kPanelWidth = 719;
    static const int kPanelHeight = 465;

    struct BasePair {
        int32_t baseScore;
        int32_t minCarry;
    };
    static const int kPairCount = 4;
    static const BasePair kPairs[kPairCount];

    static CCCreateTableDlg* create();
    CCCreateTableDlg();

    bool init() override;
    virtual bool InitView();
    void OnBaseChanged(cocos2d::CCObject* sender);
    void OnConfirm(cocos2d::CCObject* sender);
    void OnClose(cocos2d::CCObject* sender);

    cocos2d::CCLabelTTF* GetMinCarryLabel() const { return m_pMinCarry; }
    CCListBox* GetBaseList() const { return m_pBaseList; }
    CCCursorTextField* GetNameField() const { return m_pName; }
    CCCursorTextField* GetPasswordField() const { return m_pPassword; }

private:
    void addLabel(cocos2d::CCNode* panel, const char* text, float x, float y);
    void addInputFrame(cocos2d::CCNode* panel, float middleWidth, float x, float y);

    cocos2d::CCLabelTTF* m_pMinCarry;
    CCListBox* m_pBaseList;
    CCCursorTextField* m_pName;
    CCCursorTextField* m_pPassword;
};
